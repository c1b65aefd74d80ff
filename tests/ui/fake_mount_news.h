// Mount news that a test feeds instead of the kernel: feeding makes its
// descriptor readable until the news is taken, as a mount flags the
// kernel's mount table until someone looks.
#pragma once

#include "mounts/mount_news.h"

class FakeMountNews final : public MountNews
{
public:
    FakeMountNews();
    ~FakeMountNews() override;
    FakeMountNews(const FakeMountNews&) = delete;
    FakeMountNews& operator=(const FakeMountNews&) = delete;

    int Descriptor() const override { return fd_; }
    void Take() override;

    // A file system mounted or unmounted.
    void Feed();
    // Whether news is still waiting to be taken.
    bool Waiting() const { return waiting_; }

private:
    int fd_;
    bool waiting_ = false;
};
