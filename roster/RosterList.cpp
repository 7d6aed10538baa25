/*
 * Keeps the roster's lines in a vector, updates a running total of the measure function on each
 * edit, and tells the observer, if set, only after the lines have changed.
 */
#include "roster/RosterList.h"

#include <utility>

namespace zl {

void RosterList::Append(std::u16string line) {
    sum_ += Measure(line);
    lines_.push_back(std::move(line));
    if (observer_) observer_->LineInserted(Count() - 1);
}

void RosterList::Insert(int i, std::u16string line) {
    sum_ += Measure(line);
    lines_.insert(lines_.begin() + i, std::move(line));
    if (observer_) observer_->LineInserted(i);
}

void RosterList::Delete(int i) {
    // Measured before the erase, while Line(i) still refers to the outgoing line.
    sum_ -= Measure(Line(i));
    lines_.erase(lines_.begin() + i);
    if (observer_) observer_->LineRemoved(i);
}

void RosterList::Replace(int i, std::u16string line) {
    sum_ += Measure(line) - Measure(Line(i));
    lines_[static_cast<std::size_t>(i)] = std::move(line);
    if (observer_) observer_->LineChanged(i);
}

void RosterList::Assign(std::vector<std::u16string> lines) {
    lines_ = std::move(lines);
    // Recomputes the sum over the new lines with the same measure.
    SetMeasure(measure_);
    if (observer_) observer_->LinesReset();
}

void RosterList::SetMeasure(LineMeasure measure) {
    measure_ = measure;
    sum_ = 0;
    if (measure_)
        for (const std::u16string& line : lines_) sum_ += measure_(line);
}

}  // namespace zl
