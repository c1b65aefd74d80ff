// A dialog started in a folder of a small tree, with its own application
// object, Windows directory and kept drive letters, and a way to answer the
// message box.
#pragma once

#include "Unit1.h"
#include "drives.h"
#include "scoped_env.h"
#include "shown_message.h"
#include "temp_dir.h"

#include <functional>
#include <memory>
#include <optional>

class DialogFixture
{
public:
    // The tree: <root>/CD/WIN98/PRECOPY2.CAB, <root>/CD/OTHER/.
    DialogFixture();
    ~DialogFixture();

    const TempDir& root() const { return root_; }
    std::string cd() const { return root_ / "CD"; }
    std::string ini() const { return root_ / "config/98CD.ini"; }
    // The folder path of a host folder under the tree, on drive C:.
    std::string FolderPathOf(const std::string& host) const;

    // Starts the program in the host folder, on a machine whose only drive
    // is C:, the host's root, so that nothing the host has mounted shows;
    // with the host's own drives, which follow its mounts; or with the
    // given tables.
    TForm1& Start(const std::string& startFolder);
    TForm1& StartOnHost(const std::string& startFolder);
    TForm1& StartWith(HostTables tables);

    // Starts the program on a machine that the test describes.
    TForm1& StartOn(Machine& machine);

    // Runs work that may show a message box; answers the box with OK and
    // returns what it showed, or nothing when no box came up.
    std::optional<ShownMessage> AnswerMessage(const std::function<void()>& work);

private:
    TForm1& Launch(Machine* machine);

    TempDir root_;
    ScopedEnv configHome_;
    ScopedEnv stateHome_;
    std::string savedCwd_;
    std::unique_ptr<TApplication> application_;
};
