// SPDX-License-Identifier: MIT
// The course's progress: what is done, its file written and read back, and damaged files refused.
#include "learn/lesson_progress.h"

#include <gtest/gtest.h>

#include <string>

namespace kolmaret::learn {
namespace {

// Looks the lesson up by its title in Course(); an unknown title records a failure but still
// returns the first lesson, so the test goes on with a valid reference instead of stopping.
const Lesson& LessonTitled(std::string_view title) {
  for (const Lesson& lesson : Course()) {
    if (lesson.title == title) return lesson;
  }
  ADD_FAILURE() << "no lesson " << title;
  return Course().front();
}

// FirstOpenStep gives the index of the first step not yet done, not a count of done steps, so
// "shift-one-arrow" done alone still leaves step 0 open; once every step is done it returns
// steps.size(), one past the last index.
TEST(CourseProgress, FollowsStepsIntoLessonsAndIgnoresStrangeIds) {
  CourseProgress progress;
  const Lesson& shift = LessonTitled("lesson-shift");
  EXPECT_EQ(progress.FirstOpenStep(shift), 0u);
  progress.MarkDone("shift-one-arrow");
  EXPECT_EQ(progress.FirstOpenStep(shift), 0u) << "a later step done leaves the first open";
  EXPECT_FALSE(progress.LessonDone(shift));
  progress.MarkDone("shift-arrow");
  // Marking the same step twice is harmless: the lesson is simply done.
  progress.MarkDone("shift-arrow");
  EXPECT_TRUE(progress.LessonDone(shift));
  EXPECT_EQ(progress.FirstOpenStep(shift), shift.steps.size());

  // A copy taken before the unknown ids, compared with operator==, shows that neither an unknown
  // id nor a lesson title changes anything.
  const CourseProgress before = progress;
  progress.MarkDone("no-such-step");
  progress.MarkDone("lesson-shift");  // a lesson's title is no step
  EXPECT_EQ(progress, before);
  EXPECT_FALSE(progress.StepDone("no-such-step"));
}

// The text is a header line and then one step id per line, in course order rather than the order
// of marking: "game-coached", marked first, is written last, and empty progress writes the header
// alone.
TEST(CourseProgress, WritesStepsInCourseOrderAndReadsThemBack) {
  CourseProgress progress;
  EXPECT_EQ(ProgressText(progress), "KOLMARET lessons 1\n");
  progress.MarkDone("game-coached");
  progress.MarkDone("place-first");
  progress.MarkDone("five-both");
  const std::string text = ProgressText(progress);
  EXPECT_EQ(text, "KOLMARET lessons 1\nplace-first\nfive-both\ngame-coached\n");
  const ProgressRead read = ReadProgress(text);
  EXPECT_FALSE(read.error) << *read.error;
  EXPECT_EQ(read.progress, progress);

  // Every step of every lesson marked done must survive a round trip and stay under
  // kLargestProgressFile, so the size limit on reading can never refuse a complete course.
  CourseProgress everything;
  for (const Lesson& lesson : Course()) {
    for (const LessonStep& step : lesson.steps) everything.MarkDone(step.caption);
  }
  const ProgressRead all = ReadProgress(ProgressText(everything));
  EXPECT_FALSE(all.error);
  EXPECT_EQ(all.progress, everything);
  EXPECT_LT(ProgressText(everything).size(), kLargestProgressFile);
}

// One damaged progress file: the test's name, the file's bytes, and the expected start of the
// error.
struct DamagedFile {
  std::string_view name;
  std::string text;
  std::string_view error;  // the start of the reason, naming the line
};

class DamagedProgress : public ::testing::TestWithParam<DamagedFile> {};

// A damaged file says why and where; the course starts fresh, as if never begun.
TEST_P(DamagedProgress, IsReportedAndTheCourseStartsFresh) {
  // A damaged file must give an error and also a default CourseProgress, with no partly read steps
  // kept.
  const ProgressRead read = ReadProgress(GetParam().text);
  ASSERT_TRUE(read.error);
  // Only the prefix is compared, so the wording after the line number can change without breaking
  // the table.
  EXPECT_EQ(read.error->substr(0, GetParam().error.size()), GetParam().error) << *read.error;
  EXPECT_EQ(read.progress, CourseProgress());
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedProgress,
    ::testing::Values(
        DamagedFile{"Empty", "", "line 1: the file is empty"},
        DamagedFile{"OtherHeader", "KOLMARET lessons 2\nplace-first\n", "line 1: this is not"},
        DamagedFile{"CarriageReturns", "KOLMARET lessons 1\r\nplace-first\r\n", "line 1: this is not"},
        DamagedFile{"UnendedLine", "KOLMARET lessons 1\nplace-first", "line 2: the line does not end"},
        DamagedFile{"UnknownStep", "KOLMARET lessons 1\nplace-first\nfly\n", "line 3: no step"},
        DamagedFile{"LessonTitle", "KOLMARET lessons 1\nlesson-place\n", "line 2: no step"},
        DamagedFile{"SpaceAfterId", "KOLMARET lessons 1\nplace-first \n", "line 2: no step"},
        DamagedFile{"NulInId", std::string("KOLMARET lessons 1\nplace\0first\n", 31), "line 2: no step"},
        DamagedFile{"BlankLine", "KOLMARET lessons 1\n\n", "line 2: no step"},
        DamagedFile{"Repeated", "KOLMARET lessons 1\nplace-first\nplace-first\n", "line 3: the steps are out"},
        DamagedFile{"OutOfOrder", "KOLMARET lessons 1\nshift-arrow\nplace-first\n", "line 3: the steps are out"},
        // Otherwise good steps, but more bytes than any progress file holds.
        DamagedFile{"TooLarge", "KOLMARET lessons 1\nplace-first\n" + std::string(kLargestProgressFile, '\n'),
                    "the file is larger"}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kolmaret::learn
