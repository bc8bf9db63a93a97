// Site settings the menu refuses, each with a message that names what is
// wrong, instead of programs working in the wrong directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "site/settings.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

using testkit::TempDir;

TEST(SiteSettingsRefused, MissingPathsAndASettingsFileThatIsNone) {
  struct Case {
    const char* settings;  // nullptr: qxsite.cfg is a directory
    const char* message;   // part of the refusal
  } cases[] = {
      {"Stores=001\nProgramPath=programs/\n", "no DataPath= (the data directory"},
      {"Stores=001\nDataPath=data/\n", "no ProgramPath= (the program directory"},
      {"Stores=001\nDataPath=data/\nProgramPath=programs/\nOptionsText=", "at most 4096"},
      {nullptr, "is not a file of settings"},
      {"Stores=001 ../x\nDataPath=data/\nProgramPath=programs/\n", "Stores= lists store numbers of three digits (001), not ../x"},
      {"StoreNumber=AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\nDataPath=data/\nProgramPath=programs/\n",
       "StoreNumber is a store number of three digits (001)"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    if (c.settings) {
      std::string text = c.settings;
      if (text.ends_with("OptionsText=")) text += std::string(5000, 'x') + "\n";
      TempDir::Write(dir / kSiteSettingsFile, text);
    } else {
      std::filesystem::create_directories(dir.path() / kSiteSettingsFile);
    }
    std::string error;
    EXPECT_FALSE(LoadSiteSettings(dir.path().string(), &error)) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  TempDir dir;
  TempDir::Write(dir / kSiteSettingsFile, "Stores=001\nDataPath=data/\nProgramPath=programs/\n");
  std::string error;
  EXPECT_TRUE(LoadSiteSettings(dir.path().string(), &error)) << error;
}

}  // namespace
}  // namespace qx
