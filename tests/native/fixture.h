// The fixture of the tests that drive the installer's handlers: a fresh
// world, and for most tests the main window open on it.
#pragma once
#include <gtest/gtest.h>

#include "installer/main_window.h"
#include "installer/routines.h"
#include "tests/fake/world.h"

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { start_over(); }
  // The world as the test starts on it, made afresh: before each test, and at
  // the top of each row of a table whose rows need a world of their own.
  virtual void start_over() { w.reset(); }
  fake::World& w = fake::world;
};

class WindowTest : public WorldTest {
 protected:
  void start_over() override {
    WorldTest::start_over();
    w.open(main_window_layout);
  }
  // What a user's click does, through the window's event dispatch.
  void click(Unit u) { w.dispatch({fake::click(u)}); }
  std::string text_of(Unit u) { return w.units[u].text; }
};

// The window open with the licence box ticked by a click.
class TickedWindowTest : public WindowTest {
 protected:
  void start_over() override {
    WindowTest::start_over();
    click(选择框_许可协议);
    w.calls.clear();
  }
};
