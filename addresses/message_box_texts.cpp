/*
 * Builds the boxes' title from the program's path and the report from an error's text.
 */
#include "message_box_texts.h"

#include "start_up.h"

namespace addresses {

std::string applicationTitle(std::string_view programPath, LowerCase lowerCase)
{
    std::string_view name = shownFileName(programPath);
    // Without a full stop, find gives npos and the whole name stays. "/opt/LIST.bin" is cut to
    // "LIST", and only "IST" goes through lowerCase.
    name = name.substr(0, name.find('.'));
    // The first character whole, however many bytes it takes.
    std::size_t first = name.empty() ? 0 : 1;
    while (first < name.size() && (static_cast<unsigned char>(name[first]) & 0xC0) == 0x80)
        ++first;
    return std::string(name.substr(0, first)) + lowerCase(name.substr(first));
}

std::string reportedErrorText(std::string_view error)
{
    return std::string(error) + ".";
}

} // namespace addresses
