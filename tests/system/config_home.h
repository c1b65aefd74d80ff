// Points the Windows directory at a fresh folder for the life of a test.
#pragma once

#include "temp_dir.h"

#include <cstdlib>

class ConfigHome
{
public:
    ConfigHome() : config_(dir_ / "config") { setenv("XDG_CONFIG_HOME", config_.c_str(), 1); }
    ~ConfigHome() { unsetenv("XDG_CONFIG_HOME"); }

    const std::string& config() const { return config_; }
    std::string ini() const { return config_ + "/98CD.ini"; }
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
    std::string config_;
};
