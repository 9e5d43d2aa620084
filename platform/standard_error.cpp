/*
 * Gives a message text its closing full stop, comparing bytes unsigned, and rethrows the exception
 * being handled to read its text.
 */
#include "platform/standard_error.h"

#include <exception>

namespace tarvolin {

std::string WithFullStop(const std::string& text) {
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') return text + ".";
  return text;
}

std::string HandledErrorText() {
  try {
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "Unknown error";
  }
}

}  // namespace tarvolin
