#include "mounts/mount_news.h"

#include <fcntl.h>
#include <sys/epoll.h>
#include <unistd.h>

namespace {

// The kernel flags the mount table (POLLPRI) each time a file system is
// mounted or unmounted, and keeps the flag until someone polls the table.
// An epoll set that holds the table turns the flag into readability, so
// that a loop waits on it as on any other news.
class MountTableNews final : public MountNews
{
public:
    MountTableNews(int table, int news) : table_(table), news_(news) {}
    ~MountTableNews() override
    {
        close(news_);
        close(table_);
    }
    MountTableNews(const MountTableNews&) = delete;
    MountTableNews& operator=(const MountTableNews&) = delete;

    int Descriptor() const override { return news_; }

    void Take() override
    {
        // Polling the table clears its flag: one look takes every change so far.
        epoll_event event;
        [[maybe_unused]] int ready = epoll_wait(news_, &event, 1, 0);
    }

private:
    int table_;
    int news_;
};

}  // namespace

std::shared_ptr<MountNews> OpenMountTableNews()
{
    const int table = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (table < 0)
        return nullptr;
    const int news = epoll_create1(EPOLL_CLOEXEC);
    epoll_event watched{};
    watched.events = EPOLLPRI;
    if (news < 0 || epoll_ctl(news, EPOLL_CTL_ADD, table, &watched) != 0) {
        if (news >= 0)
            close(news);
        close(table);
        return nullptr;
    }
    return std::make_shared<MountTableNews>(table, news);
}
