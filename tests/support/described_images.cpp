/*
 * Writes just enough of an ISO 9660 image and of a /proc folder for the disc code to read them as
 * real ones. The constructor makes the two top folders first, because each process gets its own
 * folder below them. ServeImage joins the parts: it writes an image and describes the fuseiso
 * process that holds it open.
 */
#include "described_images.h"

#include "discs/iso9660.h"

#include <sys/stat.h>
#include <unistd.h>

std::string VolumeDescriptor(unsigned char type, std::string_view volume)
{
    std::string descriptor(iso9660::kDescriptorSize, '\0');
    descriptor[0] = static_cast<char>(type);
    descriptor.replace(1, 5, "CD001");
    descriptor[6] = 1;
    // The identifier fills 32 bytes from offset 40, padded with spaces, so the volume may have at
    // most 32 characters.
    if (type == 1)
        descriptor.replace(40, 32, std::string(volume) + std::string(32 - volume.size(), ' '));
    return descriptor;
}

void WriteImage(const std::string& path, std::string_view volume)
{
    WriteFile(path, std::string(iso9660::kDescriptorsStart, '\0') + VolumeDescriptor(1, volume) +
                        VolumeDescriptor(255));
}

DescribedImages::DescribedImages() : user(static_cast<long>(getuid()))
{
    mkdir(places.proc.c_str(), 0755);
    mkdir(places.sysDevBlock.c_str(), 0755);
}

void DescribedImages::Process(const std::string& pid, const std::vector<std::string>& arguments,
                              const std::vector<std::string>& files)
{
    const std::string process = places.proc + "/" + pid;
    mkdir(process.c_str(), 0755);
    mkdir((process + "/fd").c_str(), 0755);
    // Each argument ends in a NUL, the last one too, as in the kernel's cmdline.
    std::string line;
    for (const std::string& argument : arguments)
        line += argument + '\0';
    WriteFile(process + "/cmdline", line);
    // files[0] becomes descriptor 3, after the three standard streams. The links are made whether
    // or not their targets exist.
    for (size_t fd = 0; fd < files.size(); ++fd)
        symlink(files[fd].c_str(), Fd(pid, static_cast<int>(fd) + 3).c_str());
}

std::string DescribedImages::Fd(const std::string& pid, int fd) const
{
    return places.proc + "/" + pid + "/fd/" + std::to_string(fd);
}

mount_table::Mount DescribedImages::Fuse(const std::string& mountPoint, long of) const
{
    // The device number is fixed, so a test that wants a second mount at the same place must
    // change it.
    return {"0:45", mountPoint, "fuse.fuseiso", "fuseiso", of};
}

void DescribedImages::ServeImage(const std::string& mountPoint)
{
    WriteImage(dir / "win98.iso", "W98 SE");
    Process("100", {"fuseiso", dir / "win98.iso", mountPoint}, {dir / "win98.iso", "/dev/fuse"});
}
