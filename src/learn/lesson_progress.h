// SPDX-License-Identifier: MIT
// Which steps of the course a player has done, and the small text file that keeps it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "learn/lessons.h"

namespace kolmaret::learn {

// The first line of a progress file; a later format gets a new one.
inline constexpr std::string_view kProgressHeader = "KOLMARET lessons 1";
// A file of every step's id is far shorter; anything larger is not ours.
inline constexpr std::size_t kLargestProgressFile = 4096;

// The steps done, by the course's ids. A lesson can be replayed at any time:
// doing a step again changes nothing here.
class CourseProgress {
 public:
  CourseProgress();

  bool StepDone(std::string_view caption) const;
  bool LessonDone(const Lesson& lesson) const;
  // The step a lesson resumes at: its first not yet done, or its size when all are.
  std::size_t FirstOpenStep(const Lesson& lesson) const;
  // Records a step of the course as done; an id outside the course is ignored.
  void MarkDone(std::string_view caption);

  friend bool operator==(const CourseProgress&, const CourseProgress&) = default;

 private:
  friend std::string ProgressText(const CourseProgress& progress);
  std::vector<bool> done_;  // by the step's place in the whole course
};

// A progress file's contents, or, for a damaged file, why it was not read
// (naming the line) and the fresh course the player starts again from.
struct ProgressRead {
  CourseProgress progress;
  std::optional<std::string> error;
};

// The file is the header line, then one done step's id per line in course
// order, every line ending in LF. Anything else is damage.
ProgressRead ReadProgress(std::string_view text);
std::string ProgressText(const CourseProgress& progress);

}  // namespace kolmaret::learn
