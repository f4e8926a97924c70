/*
 * Runs is_process_running against the process list held in w.processes and checks which names
 * match, where the walk ends and what a failing walk gives. The tests read the recorded calls and
 * w.live_snapshots afterwards, so that a snapshot left open shows up even when the answer is
 * right. start_over has to come before a case's own settings, since the counts are per case.
 */
#include "fixture.h"

class ProcessCheck : public WorldTest {
 protected:
  size_t count(const char* name) { return w.calls_of(name).size(); }
};

// Only ASCII letters outside a double-byte pair are folded. In 81 41 and 81 61 the second bytes
// look like A and a, yet they belong to two different characters and must not match.
TEST_F(ProcessCheck, WholeNamesWithoutAsciiCase) {
  // 256 + 4 = 260 bytes.
  std::string long_name = std::string(256, 'a') + ".EXE";  // fills the field, no NUL
  struct {
    std::vector<std::string> processes;
    std::string name;
    bool running;
  } cases[] = {
      {{"EXAMPLE.EXE"}, "Example.exe", true},
      {{"example.exe"}, "Example.exe", true},
      {{"Example.exe.old"}, "Example.exe", false},
      {{"Example.ex"}, "Example.exe", false},
      {{"MyExample.exe"}, "Example.exe", false},
      {{"System", "explorer.exe", "Veltrane.exe"}, "Veltrane.exe", true},  // the last entry
      {{"Veltrane.exe", "Veltrane.exe"}, "Veltrane.exe", true},
      {{"\x81\x41.exe"}, "\x81\x41.exe", true},
      {{"\x81\x61.exe"}, "\x81\x41.exe", false},
      {{"\x81\x41.exe"}, "\x81\x61.exe", false},
      {{"\xA3\xC1.exe"}, "\xA3\xE1.exe", false},  // full-width A and a
      {{"\xA3\xC1.exe"}, "\xA3\xC1.EXE", true},
      {{long_name}, std::string(256, 'A') + ".exe", true},
      {{long_name}, std::string(256, 'a') + ".ex", false},
      {{}, "Veltrane.exe", false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    start_over();
    w.processes = c.processes;
    EXPECT_EQ(is_process_running(Text(c.name.data(), c.name.size())), c.running);
    // A match returns early and must still close its snapshot.
    EXPECT_EQ(count("process_snapshot_close"), 1u);
    EXPECT_EQ(w.live_snapshots, 0);
  }
}

TEST_F(ProcessCheck, StopsAtTheFirstMatch) {
  w.processes = {"a.exe", "Veltrane.exe", "b.exe", "Veltrane.exe"};
  EXPECT_TRUE(is_process_running("Veltrane.exe"));
  // process_first gives a.exe and one process_next gives the match; going on to the second
  // Veltrane.exe would take three.
  EXPECT_EQ(count("process_next"), 1u);
}

// Failures of the walk give false and close the snapshot; no snapshot, no close.
TEST_F(ProcessCheck, FailedWalks) {
  struct {
    const char* what;
    bool snapshot_fails, first_fails;
    int next_fails_at;
    size_t firsts, closes;
  } cases[] = {
      {"no snapshot", true, false, -1, 0, 0},
      {"first fails", false, true, -1, 1, 1},
      {"next fails before the name", false, false, 2, 1, 1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    start_over();
    w.processes = {"System", "explorer.exe", "Veltrane.exe"};
    w.snapshot_fails = c.snapshot_fails;
    w.first_fails = c.first_fails;
    w.next_fails_at = c.next_fails_at;
    EXPECT_FALSE(is_process_running("Veltrane.exe"));
    EXPECT_EQ(count("process_first"), c.firsts);
    EXPECT_EQ(count("process_snapshot_close"), c.closes);
    EXPECT_EQ(w.live_snapshots, 0);
  }
}
