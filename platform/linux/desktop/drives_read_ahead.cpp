#include "drives_read_ahead.h"

#include <system_error>
#include <utility>

namespace {

HostTables TablesWithNewsFirst()
{
    std::shared_ptr<MountNews> news = OpenMountTableNews();
    HostTables tables = HostTables::FromHost();
    // The drive box opens the news once; the one opened before the reading
    // is that.
    tables.openMountNews = [news]() mutable { return news ? std::exchange(news, nullptr) : OpenMountTableNews(); };
    return tables;
}

}  // namespace

DrivesReadAhead::DrivesReadAhead()
{
    try {
        tables_ = std::async(std::launch::async, TablesWithNewsFirst);
    } catch (const std::system_error&) {
        // No thread to be had: the drives are read when they are first used.
    }
}

void DrivesReadAhead::Install()
{
    if (tables_.valid())
        Drives::Replace(tables_.get());
}
