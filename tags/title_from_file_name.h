// The title that the tag writer derives from a file's path when asked to
// take titles from file names.
#pragma once

#include <string>

namespace tarvolin {

// The title in a full path (folders included), the last four characters
// taken to be the extension. A path with a "-" gives the text after its last
// "-" before the extension, without one leading blank; otherwise the file
// name without its extension and, when it starts with digits, without them
// and the one character after them. The result may be empty and may be
// longer than a tag's title field.
std::string TitleFromFileName(const std::string& path);

}  // namespace tarvolin
