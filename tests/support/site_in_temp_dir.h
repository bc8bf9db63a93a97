// A demo site made by the site tool's CreateSite in a fresh directory, with
// its settings read back and the context the menu gives a program of the
// default store; removed with all it holds at the end.
#pragma once
#include <filesystem>
#include <string>

#include "frame/context.h"
#include "site/settings.h"
#include "support/temp_dir.h"
#include "tools/qxsite/site_create.h"

namespace qx::testkit {

class SiteInTempDir {
 public:
  // `options.dir` is the fresh directory, named from `prefix`.
  SiteInTempDir(const std::string& prefix, SiteOptions options) {
    dir_ = FreshDir(prefix).string();
    options.dir = dir_;
    error_ = CreateSite(options);
    if (auto s = LoadSiteSettings(dir_, &error_)) settings_ = *s;
  }
  ~SiteInTempDir() { std::filesystem::remove_all(dir_); }
  SiteInTempDir(const SiteInTempDir&) = delete;
  SiteInTempDir& operator=(const SiteInTempDir&) = delete;

  const std::string& dir() const { return dir_; }
  const std::string& error() const { return error_; }
  const SiteSettings& settings() const { return settings_; }
  ProgramContext Context() const {
    ProgramContext ctx;
    std::string error;
    FillContext(settings_, ctx, &error);
    return ctx;
  }

 protected:
  std::string dir_, error_;
  SiteSettings settings_;
};

}  // namespace qx::testkit
