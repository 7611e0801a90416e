// A fresh game on a private device, with a test window standing in for the program's window.
#pragma once

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "shared/app_state.h"
#include "temporary_device.h"

namespace game_testing {

class ContentFixture : public testing::Test {
 protected:
  void SetUp() override {
    ResetGame();
    mainWindow = window.handle();
  }
  void TearDown() override { mainWindow = nullptr; }

  testing_support::TemporaryDevice device;
  TestWindow window;
};

}  // namespace game_testing
