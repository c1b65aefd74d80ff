// Points the Windows directory at a fresh folder for the life of a test.
#pragma once

#include "scoped_env.h"
#include "temp_dir.h"

class ConfigHome
{
public:
    ConfigHome() : config_(dir_ / "config"), env_("XDG_CONFIG_HOME", config_) {}

    const std::string& config() const { return config_; }
    std::string ini() const { return config_ + "/98CD.ini"; }
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
    std::string config_;
    ScopedEnv env_;
};
