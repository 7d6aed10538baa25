// The roster while the program runs: the ordered lines that the main list shows. Entries are
// identified by their position.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zl {

class RosterListObserver {
public:
    virtual ~RosterListObserver() = default;
    virtual void LinesReset() = 0;
    virtual void LineInserted(int index) = 0;
    virtual void LineRemoved(int index) = 0;
    virtual void LineChanged(int index) = 0;
};

class RosterList {
public:
    int Count() const { return static_cast<int>(lines_.size()); }
    const std::u16string& Line(int i) const { return lines_[static_cast<std::size_t>(i)]; }
    const std::vector<std::u16string>& Lines() const { return lines_; }

    void Append(std::u16string line);
    void Insert(int i, std::u16string line);
    void Delete(int i);
    void Replace(int i, std::u16string line);
    // Replaces every line at once (load, sort, address shortening).
    void Assign(std::vector<std::u16string> lines);

    void SetObserver(RosterListObserver* observer) { observer_ = observer; }

    // A number of each line kept summed over the whole list as lines come and go, so that a
    // total over the roster (the expectation tally) needs no pass over it.
    using LineMeasure = long long (*)(std::u16string_view line);
    void SetMeasure(LineMeasure measure);
    long long MeasureSum() const { return sum_; }

private:
    long long Measure(std::u16string_view line) const { return measure_ ? measure_(line) : 0; }

    std::vector<std::u16string> lines_;
    RosterListObserver* observer_ = nullptr;
    LineMeasure measure_ = nullptr;
    long long sum_ = 0;
};

}  // namespace zl
