// The scripted printer: records every document the program paints and puts a short text file
// in its place, so that a path that cannot be written fails as a real document would.
#pragma once

#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/PdfPrinter.h"

namespace scenario {

struct PrintedDocument {
    std::u16string path;
    double width = 0, height = 0;
    std::vector<std::vector<zl::TextRun>> pages;
    bool written = false;
};

struct PrinterState {
    std::vector<PrintedDocument> documents;
};

class RecordingPrinter : public zl::PdfPrinter {
public:
    explicit RecordingPrinter(PrinterState& s) : s_(s) {}
    bool Begin(std::u16string_view path, double widthMm, double heightMm) override {
        s_.documents.push_back({std::u16string(path), widthMm, heightMm, {}, false});
        return true;
    }
    void AddPage(const std::vector<zl::TextRun>& runs) override {
        if (!s_.documents.empty()) s_.documents.back().pages.push_back(runs);
    }
    bool Finish() override {
        if (s_.documents.empty()) return false;
        PrintedDocument& d = s_.documents.back();
        d.written = zl::ReplaceFileAtomically(
            zl::PathFromText(d.path),
            "%PDF recorded: " + std::to_string(d.pages.size()) + " pages\n");
        return d.written;
    }

private:
    PrinterState& s_;
};

}  // namespace scenario
