// The fixture of the tests that drive the installer's handlers: a fresh
// world, and for most tests the main window open on it.
#pragma once
#include <gtest/gtest.h>

#include "installer/main_window.h"
#include "installer/routines.h"
#include "tests/fake/world.h"

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { w.reset(); }
  fake::World& w = fake::world;
};

class WindowTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    w.open(main_window_layout);
  }
  // What a user's click does, through the window's event dispatch.
  void click(Unit u) { w.dispatch({fake::click(u)}); }
  std::string text_of(Unit u) { return w.units[u].text; }
};

// The window open with the licence box ticked by a click.
class TickedWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    click(选择框_许可协议);
    w.calls.clear();
  }
};
