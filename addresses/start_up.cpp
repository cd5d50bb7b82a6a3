#include "start_up.h"

#include "file_system.h"
#include "line_count.h"

namespace addresses {
namespace {

#ifdef _WIN32
constexpr std::string_view kFolderSeparators = "\\/";
// A name also follows a drive's colon: "C:list.txt" is in drive C's current folder.
constexpr std::string_view kNameStarts = "\\/:";
#else
constexpr std::string_view kFolderSeparators = "/";
constexpr std::string_view kNameStarts = "/";
#endif

} // namespace

std::string fileMissingMessage(std::string_view fileName)
{
    return "Файл '" + std::string(fileName) + "' не найден!";
}

std::string fileEmptyMessage(std::string_view fileName)
{
    return "Файл '" + std::string(fileName) + "' пустой!";
}

std::string_view shownFileName(std::string_view path)
{
    // A folder given as "Списки/" is named "Списки"; a root ("/", "C:\\") has no name but itself.
    const std::size_t last = path.find_last_not_of(kFolderSeparators);
    if (last == std::string_view::npos)
        return path;
    const std::size_t before = path.find_last_of(kNameStarts, last);
    const std::size_t first = before == std::string_view::npos ? 0 : before + 1;
    return first <= last ? path.substr(first, last + 1 - first) : path;
}

std::int64_t checkAddressFile(const std::string &path, Window &window)
{
    if (!fileExists(path)) {
        window.endWithError(fileMissingMessage(shownFileName(path)));
        return 0;
    }
    const std::int64_t count = countListFileLines(path);
    window.showTotal(count);
    if (count == 0)
        window.endWithError(fileEmptyMessage(shownFileName(path)));
    return count;
}

} // namespace addresses
