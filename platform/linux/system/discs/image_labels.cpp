#include "discs/image_labels.h"

#include "discs/iso9660_file.h"

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <sys/eventfd.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

std::optional<std::string> ReadLabel(const mount_table::Mount& mount, const image_file::Places& places)
{
    const std::optional<std::string> image = image_file::Of(mount, places);
    return image ? iso9660::ReadVolumeIdentifier(*image) : std::nullopt;
}

// A mount is the same while its device, folder and source are: a device
// number is given again after an unmount.
std::string KeyOf(const mount_table::Mount& mount)
{
    return mount.device + '\n' + mount.mountPoint + '\n' + mount.source;
}

}  // namespace

// Shared with the reading thread, which may outlive the object: a read can
// wait on a share that never answers, and the program does not wait for it
// when it ends.
struct ImageLabels::Shared
{
    std::mutex lock;
    std::map<std::string, std::optional<std::string>> known;  // with those being read, as nullopt
    std::deque<std::pair<std::string, mount_table::Mount>> waiting;
    bool reading = false;
    int news = -1;

    ~Shared()
    {
        if (news >= 0)
            close(news);
    }

    // Runs on the reading thread until nothing waits.
    static void ReadWaiting(std::shared_ptr<Shared> shared, image_file::Places places)
    {
        for (;;) {
            std::pair<std::string, mount_table::Mount> next;
            {
                std::lock_guard guard(shared->lock);
                if (shared->waiting.empty()) {
                    shared->reading = false;
                    return;
                }
                next = std::move(shared->waiting.front());
                shared->waiting.pop_front();
            }
            std::optional<std::string> label = ReadLabel(next.second, places);
            {
                std::lock_guard guard(shared->lock);
                shared->known[next.first] = std::move(label);
            }
            const uint64_t one = 1;
            if (write(shared->news, &one, sizeof one) < 0) {
                // Full only with news untaken; it is readable already.
            }
        }
    }
};

ImageLabels::ImageLabels(Reading reading, image_file::Places places)
    : shared_(std::make_shared<Shared>()), reading_(reading), places_(std::move(places))
{
    if (reading_ == Reading::InBackground)
        shared_->news = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

ImageLabels::~ImageLabels() = default;

std::optional<std::string> ImageLabels::Of(const mount_table::Mount& mount)
{
    const std::string key = KeyOf(mount);
    std::lock_guard guard(shared_->lock);
    if (auto found = shared_->known.find(key); found != shared_->known.end())
        return found->second;
    if (reading_ == Reading::WhenAsked)
        return shared_->known[key] = ReadLabel(mount, places_);
    shared_->known[key] = std::nullopt;
    // Without a way to tell the caller, nothing is read in its place.
    if (shared_->news < 0)
        return std::nullopt;
    shared_->waiting.emplace_back(key, mount);
    if (!shared_->reading) {
        try {
            std::thread(Shared::ReadWaiting, shared_, places_).detach();
            shared_->reading = true;
        } catch (const std::system_error&) {
            // No thread to be had: the drive keeps the name it has without.
            shared_->waiting.clear();
        }
    }
    return std::nullopt;
}

int ImageLabels::Descriptor() const
{
    return shared_->news;
}

void ImageLabels::TakeNews()
{
    uint64_t count;
    if (shared_->news >= 0 && read(shared_->news, &count, sizeof count) < 0) {
        // Nothing waited.
    }
}
