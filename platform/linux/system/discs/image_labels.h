// The volume names of mounted disc images, read from the images: the mount
// table names a loop device or a FUSE program, and only the image itself
// holds the name that its disc was given.
#pragma once

#include "discs/image_file.h"
#include "mounts/mount_table.h"

#include <memory>
#include <optional>
#include <string>

class ImageLabels
{
public:
    enum class Reading
    {
        // Of() reads what it is asked for before it returns, for a command.
        WhenAsked,
        // Of() hands the reading to a thread of its own and returns at once,
        // for an interface: the image may be on a disc that has to spin up or
        // on a share that does not answer, and finding it looks through the
        // user's processes.
        InBackground,
    };

    explicit ImageLabels(Reading reading, image_file::Places places = {});
    ~ImageLabels();
    ImageLabels(const ImageLabels&) = delete;
    ImageLabels& operator=(const ImageLabels&) = delete;

    // The volume name of the image mounted there (an ISO 9660 image's
    // volume identifier); nullopt when it has none or it is not read yet.
    // Each mount is read once.
    std::optional<std::string> Of(const mount_table::Mount& mount);

    // Becomes readable when a name read in the background is known, so that
    // an event loop can ask again; -1 when the reading is not in the background.
    int Descriptor() const;
    // Takes the news, so that the descriptor is no longer readable.
    void TakeNews();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    Reading reading_;
    image_file::Places places_;
};
