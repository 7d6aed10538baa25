/*
 * Writes a PDF of text runs through QPdfWriter and QPainter. Begin opens a temporary file beside
 * the target and starts painting on pages of the given millimetre size. AddPage starts each later
 * page and draws each run at its millimetre position and size. Finish ends painting, flushes and
 * syncs the file, then moves it over the target. A failure, a new Begin or destruction goes
 * through Discard, which releases painter, writer and file in that order and removes any temporary
 * file still left.
 */
#include "ui/QtPdfPrinter.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <system_error>

#include "platform/FileSystem.h"
#include "ui/QtConvert.h"

namespace zl {

namespace {

// Fonts are set 100 units tall and scaled to each run's size.
constexpr int kFontUnits = 100;
constexpr int kResolution = 1200;  // dots per inch of the page's coordinates

}  // namespace

// Only VerticalMincho gets the first family; every other PrintFont, Mincho included, gets the
// second.
QString QtPdfPrinter::Family(PrintFont font) {
    return font == PrintFont::VerticalMincho ? QStringLiteral("IPAexMincho")
                                             : QStringLiteral("IPAMincho");
}

// Both fonts are made once, at kFontUnits pixels with no hinting or kerning, so each glyph is
// drawn at one fixed size and only AddPage's transform decides how large it appears.
QtPdfPrinter::QtPdfPrinter() {
    for (PrintFont f : {PrintFont::Mincho, PrintFont::VerticalMincho}) {
        QFont& font = fonts_[static_cast<int>(f)];
        font = QFont(Family(f));
        font.setPixelSize(kFontUnits);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setKerning(false);
    }
}

QtPdfPrinter::~QtPdfPrinter() { Discard(); }

// Can run at any stage and more than once. The painter is ended before the writer it paints on,
// and the writer is dropped before the file it writes into.
void QtPdfPrinter::Discard() {
    if (painter_ && painter_->isActive()) painter_->end();
    painter_.reset();
    writer_.reset();
    file_.reset();
    // Finish clears temp_ after a successful move, so only an unfinished file is removed here; an
    // error from remove is ignored.
    if (!temp_.empty()) {
        std::error_code ec;
        std::filesystem::remove(temp_, ec);
        temp_.clear();
    }
}

bool QtPdfPrinter::Begin(std::u16string_view path, double widthMm, double heightMm) {
    // Any earlier document is dropped first, so a second Begin without Finish removes the first
    // one's temporary file.
    Discard();
    // A symbolic link stays; the file it points to is replaced.
    target_ = LinkTarget(PathFromText(path));
    if (!CreateTempFile(target_, temp_)) {
        temp_.clear();
        return false;
    }
    file_ = std::make_unique<QFile>(Q(PathText(temp_)));
    if (!file_->open(QIODevice::WriteOnly)) {
        Discard();
        return false;
    }
    writer_ = std::make_unique<QPdfWriter>(file_.get());
    writer_->setCreator(QStringLiteral("Zorvel List"));
    writer_->setResolution(kResolution);
    writer_->setPageSize(QPageSize(QSizeF(widthMm, heightMm), QPageSize::Millimeter));
    writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) {
        Discard();
        return false;
    }
    // 1200 / 25.4 ≈ 47.24 page units per millimetre; AddPage multiplies every run coordinate by
    // it.
    unitsPerMm_ = kResolution / 25.4;
    for (int i = 0; i < 2; ++i) {
        painter_->setFont(fonts_[i]);
        // The em box's top is the font's ascent above the baseline (0.88 em for the IPA fonts).
        const double ascent = painter_->fontMetrics().ascent() / kFontUnits;
        // An ascent outside (0, 1] em leaves the earlier value, which starts at 0.88.
        if (ascent > 0 && ascent <= 1) ascent_[i] = ascent;
    }
    painter_->setPen(Qt::black);
    firstPage_ = true;
    return true;
}

void QtPdfPrinter::AddPage(const std::vector<TextRun>& runs) {
    if (!painter_) return;
    // The writer opens with its first page already started, so only the second and later AddPage
    // calls begin a new one.
    if (!firstPage_) writer_->newPage();
    firstPage_ = false;
    // -1 matches no font, so the first run always sets one; after that the font changes only when
    // a run's font differs from the one before.
    int current = -1;
    for (const TextRun& r : runs) {
        const int f = static_cast<int>(r.font);
        if (f != current) {
            painter_->setFont(fonts_[f]);
            current = f;
        }
        // The em box's top at y, its baseline by the font's ascent below it.
        const double scale = unitsPerMm_ * r.size / kFontUnits;
        painter_->setTransform(QTransform(scale, 0, 0, scale, r.x * unitsPerMm_,
                                          (r.y + r.size * ascent_[f]) * unitsPerMm_));
        painter_->drawText(
            QPointF(0, 0),
            QString::fromUtf16(r.text.data(), static_cast<qsizetype>(r.text.size())));
    }
}

bool QtPdfPrinter::Finish() {
    if (!painter_) return false;
    // Each step runs only while the earlier ones succeeded, and the move over the target comes
    // last, so a failure before it leaves the target untouched.
    const bool painted = painter_->end();
    painter_.reset();
    writer_.reset();
    bool ok = painted && file_->flush() && file_->error() == QFileDevice::NoError;
    file_->close();
    ok = ok && file_->error() == QFileDevice::NoError;
    file_.reset();
    ok = ok && SyncFile(temp_) && MoveOver(temp_, target_);
    // Clearing temp_ keeps Discard from deleting the file that is now at the target; after a
    // failure, Discard removes the temporary file.
    if (ok) temp_.clear();
    Discard();
    return ok;
}

}  // namespace zl
