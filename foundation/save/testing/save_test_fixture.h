/*
 * Gives save tests a scratch persistent data folder and a way to compare save failures as plain
 * text. SetUp redirects the platform path before each test and TearDown puts it back, while the
 * helpers build paths under that folder for reading and writing a root's file directly.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "foundation/save/save_exception.h"
#include "foundation/save/save_settings.h"
#include "platform/engine/application.h"
#include "platform/testing/temp_folder.h"

namespace KV::Lumo::SaveSystem::testing {

// The text of the SaveException that `action` raises, or "no error".
template <class Action>
std::string SaveErrorOf(Action&& action) {
  // Exceptions of other types pass through to the test.
  try {
    action();
  } catch (const SaveException& error) {
    return error.what();
  }
  return "no error";
}

// Points the persistent data folder at a fresh scratch folder for one test.
class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Read before the redirect, since TearDown restores this value.
    previous_ = platform::Application::PersistentDataPath();
    platform::Application::SetPersistentDataPath(DataFolder());
    SaveGlobalSettings::ResetStorageLocation();
  }
  void TearDown() override {
    SaveGlobalSettings::ResetStorageLocation();
    platform::Application::SetPersistentDataPath(previous_);
  }

  std::string DataFolder() const { return folder_ / "data"; }
  std::string SaveFolder() const { return DataFolder() + "/QuickSave"; }
  std::string RootFile(const std::string& root) const { return SaveFolder() + "/" + root + ".json"; }
  std::string ReadRoot(const std::string& root) const { return platform::testing::ReadTestFile(RootFile(root)); }
  void WriteRoot(const std::string& root, const std::string& text) const {
    platform::testing::WriteTestFile(RootFile(root), text);
  }

  // Destroyed with the fixture, after TearDown has moved the path away from it.
  platform::testing::TempFolder folder_;

 private:
  std::string previous_;
};

}  // namespace KV::Lumo::SaveSystem::testing
