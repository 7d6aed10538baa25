/*
 * Reads every key of the settings file into one Settings value through a small Reader over
 * GetProfileString, and writes two check-box keys back. Switches are read two ways: OnSwitch is
 * true only for the exact text "ON", and OffSwitch is false only for the exact text "OFF". Any
 * other text, such as "on" in lower case, therefore turns the first kind off and the second kind
 * on. The window's place comes from the same file through ReadWindowPlacement.
 */
#include "app/Settings.h"

#include "app/ProfileFile.h"
#include "app/WindowLayout.h"

namespace zl {

const std::u16string_view kDefaultSponsor = u"https://www.soumu.go.jp/";

namespace {

// Holds a reference to the path, not a copy, so it must not outlive that path; ReadSettings keeps
// it local to one call.
class Reader {
public:
    explicit Reader(const std::filesystem::path& file) : file_(file) {}

    std::u16string Text(std::u16string_view section, std::u16string_view key,
                        std::u16string_view fallback) const {
        return GetProfileString(file_, section, key, fallback);
    }
    // On only for exactly "ON".
    bool OnSwitch(std::u16string_view section, std::u16string_view key,
                  std::u16string_view fallback) const {
        return Text(section, key, fallback) == u"ON";
    }
    // Off only for exactly "OFF".
    bool OffSwitch(std::u16string_view section, std::u16string_view key,
                   std::u16string_view fallback) const {
        // The fallback is what the text is compared against when the key is missing. So with
        // fallback "OFF" a missing key reads as false, and with "ON" it reads as true.
        return Text(section, key, fallback) != u"OFF";
    }

private:
    const std::filesystem::path& file_;
};

}  // namespace

Settings ReadSettings(const std::filesystem::path& file) {
    const Reader r(file);
    Settings s;
    s.operationLog = r.OnSwitch(u"Log", u"OperationLog", u"OFF");
    s.dataFile = r.Text(u"Data", u"DataFile", u"");
    s.title = r.Text(u"Window", u"Title", u"Zorvel List");
    s.transcriptionMode = r.OnSwitch(u"Window", u"TranscriptionMode", u"OFF");
    // The key is looked up exactly as spelled here. Through OffSwitch with fallback "OFF", the box
    // stays hidden unless the key holds some text other than exactly "OFF".
    s.transcriptionModeDisplay = r.OffSwitch(u"Window", u"TranscriptionModeDispaly", u"OFF");
    s.timeStampAdd = r.OnSwitch(u"Window", u"TimeStampAdd", u"OFF");
    s.timeStampRev = r.OnSwitch(u"Window", u"TimeStampRev", u"OFF");
    s.nameClear = r.OnSwitch(u"Clear", u"NameClear", u"OFF");
    s.onlyFirstName = r.OffSwitch(u"Clear", u"OnlyFirstName", u"OFF");
    s.addressRemarks3 = r.OnSwitch(u"Clear", u"AddressRemarks3", u"ON");
    s.selectChangeMap = r.OnSwitch(u"Link", u"SelectChangeMap", u"OFF");
    s.selectChangeUrl = r.OnSwitch(u"Link", u"SelectChangeUrl", u"OFF");
    s.doubleClickMap = r.OnSwitch(u"Link", u"DoubleClickMap", u"OFF");
    s.doubleClickUrl = r.OnSwitch(u"Link", u"DoubleClickUrl", u"OFF");
    s.join = r.Text(u"Window", u"Join", u"本人含む人数");
    s.joinTotal = r.Text(u"Window", u"JoinTotal", u"期待参加者");
    s.joint1 = r.Text(u"Window", u"Joint1", u"連名１");
    s.joint2 = r.Text(u"Window", u"Joint2", u"連名２");
    s.joint3 = r.Text(u"Window", u"Joint3", u"連名３");
    s.remarks1 = r.Text(u"Window", u"Remarks1", u"備考１");
    s.remarks2 = r.Text(u"Window", u"Remarks2", u"備考２");
    s.remarks3 = r.Text(u"Window", u"Remarks3", u"備考３");
    s.banchiRemove = r.OnSwitch(u"Window", u"BanchiRemove", u"OFF");
    // Unlike the other OffSwitch reads, this one has fallback "ON", so a missing key leaves the
    // postal-code fill turned on.
    s.postalCodeDictionary = r.OffSwitch(u"Window", u"PostalCodeDictionary", u"ON");
    s.imeControl = r.OnSwitch(u"Window", u"ImeControl", u"ON");
    s.deleteDialog = r.OnSwitch(u"Window", u"DeleteDialog", u"ON");
    s.jointAddDialog = r.OnSwitch(u"Window", u"JointAddDialog", u"ON");
    s.branchNumber = r.OnSwitch(u"Window", u"BranchNumber", u"ON");
    // The label and postcard texts below keep their raw text with an empty fallback, while this
    // key falls back to kDefaultSponsor.
    s.sponsor = r.Text(u"Window", u"Sponsor", kDefaultSponsor);
    s.mailTo = r.Text(u"Mail", u"To", u"");
    s.mailCc = r.Text(u"Mail", u"Cc", u"");
    s.mailBcc = r.Text(u"Mail", u"Bcc", u"");
    s.mailSubject = r.Text(u"Mail", u"Subject", u"");
    s.mailBody = r.Text(u"Mail", u"Body", u"");
    // Position and size are parsed as bounded whole numbers by ReadWindowPlacement rather than
    // kept as text through Reader.
    s.window = ReadWindowPlacement(file);
    LabelSettings& l = s.label;
    l.columns = r.Text(u"Label", u"Columns", u"");
    l.rows = r.Text(u"Label", u"Rows", u"");
    l.width = r.Text(u"Label", u"Width", u"");
    l.height = r.Text(u"Label", u"Height", u"");
    l.leftMargin = r.Text(u"Label", u"LeftMargin", u"");
    l.topMargin = r.Text(u"Label", u"TopMargin", u"");
    l.pitchX = r.Text(u"Label", u"PitchX", u"");
    l.pitchY = r.Text(u"Label", u"PitchY", u"");
    l.start = r.Text(u"Label", u"Start", u"");
    l.senderName = r.Text(u"Postcard", u"SenderName", u"");
    l.senderPostalCode = r.Text(u"Postcard", u"SenderPostalCode", u"");
    l.senderAddress = r.Text(u"Postcard", u"SenderAddress", u"");
    return s;
}

// Writes exactly "ON" or "OFF", the two texts OnSwitch compares against, so the box's state
// survives a write followed by ReadSettings.
void WriteTranscriptionMode(const std::filesystem::path& file, bool on) {
    WriteProfileString(file, u"Window", u"TranscriptionMode", on ? u"ON" : u"OFF");
}

void WriteNameClear(const std::filesystem::path& file, bool on) {
    WriteProfileString(file, u"Clear", u"NameClear", on ? u"ON" : u"OFF");
}

}  // namespace zl
