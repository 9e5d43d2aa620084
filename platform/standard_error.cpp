/*
 * Judges by the last byte, taken as unsigned, so a non-ASCII ending gets a full stop.
 */
#include "platform/standard_error.h"

namespace tarvolin {

std::string WithFullStop(const std::string& text) {
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') return text + ".";
  return text;
}

}  // namespace tarvolin
