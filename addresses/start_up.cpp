#include "start_up.h"

#include "address_file.h"
#include "file_system.h"

namespace addresses {

void checkAddressFile(const std::string &fileName, Window &window)
{
    if (!fileExists(fileName)) {
        window.endWithError(kFileMissingMessage);
        return;
    }
    const std::int64_t count = countLines(fileName);
    window.showTotal(count);
    if (count == 0)
        window.endWithError(kFileEmptyMessage);
}

} // namespace addresses
