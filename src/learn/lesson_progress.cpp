// SPDX-License-Identifier: MIT
// The course's progress: which steps are done, written and read back strictly.
#include "learn/lesson_progress.h"

namespace kolmaret::learn {

namespace {

// Every step of the course in order, so that the progress can index them.
const std::vector<std::string_view>& CourseSteps() {
  // Built once, on first use, from Course(): a step's place in this list is its index into done_,
  // and its caption is its id.
  static const std::vector<std::string_view> steps = [] {
    std::vector<std::string_view> ids;
    for (const Lesson& lesson : Course()) {
      for (const LessonStep& step : lesson.steps) ids.push_back(step.caption);
    }
    return ids;
  }();
  return steps;
}

// A linear search; were two captions the same, the first would win.
std::optional<std::size_t> StepIndex(std::string_view caption) {
  const std::vector<std::string_view>& steps = CourseSteps();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i] == caption) return i;
  }
  return std::nullopt;
}

ProgressRead Damaged(int line, const std::string& reason) {
  return {CourseProgress(), "line " + std::to_string(line) + ": " + reason};
}

}  // namespace

// One flag per step of the whole course, all not done.
CourseProgress::CourseProgress() : done_(CourseSteps().size(), false) {}

bool CourseProgress::StepDone(std::string_view caption) const {
  const std::optional<std::size_t> index = StepIndex(caption);
  // An id outside the course reads as not done.
  return index && done_[*index];
}

// A lesson with no steps counts as done, its first open step being 0, its size.
bool CourseProgress::LessonDone(const Lesson& lesson) const { return FirstOpenStep(lesson) == lesson.steps.size(); }

std::size_t CourseProgress::FirstOpenStep(const Lesson& lesson) const {
  std::size_t step = 0;
  while (step < lesson.steps.size() && StepDone(lesson.steps[step].caption)) ++step;
  return step;
}

void CourseProgress::MarkDone(std::string_view caption) {
  if (const std::optional<std::size_t> index = StepIndex(caption)) done_[*index] = true;
}

ProgressRead ReadProgress(std::string_view text) {
  if (text.size() > kLargestProgressFile) {
    return {CourseProgress(), "the file is larger than " + std::to_string(kLargestProgressFile) + " bytes"};
  }
  if (text.empty()) return Damaged(1, "the file is empty");
  ProgressRead read;
  std::optional<std::size_t> previous;
  for (int line = 1; !text.empty(); ++line) {
    const std::size_t end = text.find('\n');
    // A last line without its LF is damage, so a file cut short is not half read.
    if (end == std::string_view::npos) return Damaged(line, "the line does not end");
    const std::string_view content = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (line == 1) {
      if (content != kProgressHeader) return Damaged(line, "this is not a lessons' progress file");
      continue;
    }
    // Only ids of the course pass, so nothing read here is ever shown as it was.
    const std::optional<std::size_t> index = StepIndex(content);
    if (!index) return Damaged(line, "no step of the course has this id");
    // Indices must rise strictly, which refuses both repeats and steps out of course order.
    if (previous && *index <= *previous) return Damaged(line, "the steps are out of course order or repeated");
    previous = index;
    read.progress.MarkDone(content);
  }
  return read;
}

// Writes the header, then the done ids in course order, each ending in LF, exactly the form
// ReadProgress accepts; with nothing done it is the header line alone, which reads back as empty
// progress.
std::string ProgressText(const CourseProgress& progress) {
  std::string text(kProgressHeader);
  text += '\n';
  const std::vector<std::string_view>& steps = CourseSteps();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (!progress.done_[i]) continue;
    text += steps[i];
    text += '\n';
  }
  return text;
}

}  // namespace kolmaret::learn
