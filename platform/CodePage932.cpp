#include "platform/CodePage932.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zl {
namespace {

// The JIS forms that input methods and UTF-8 texts on Linux and macOS write for characters code
// page 932 holds under another code point, with the character and the bytes Windows writes.
struct JisForm {
    char16_t jis;
    char16_t cp932;
    const char* bytes;
};
constexpr JisForm kJisForms[] = {
    {u'\u301C', u'\uFF5E', "\x81\x60"},  // wave dash: full-width tilde
    {u'\u2212', u'\uFF0D', "\x81\x7C"},  // minus sign: full-width hyphen-minus
    {u'\u2016', u'\u2225', "\x81\x61"},  // double vertical line: parallel to
    {u'\u2014', u'\u2015', "\x81\x5C"},  // em dash: horizontal bar
    {u'\u00A2', u'\uFFE0', "\x81\x91"},  // cent sign
    {u'\u00A3', u'\uFFE1', "\x81\x92"},  // pound sign
    {u'\u00AC', u'\uFFE2', "\x81\xCA"},  // not sign
    {u'\u00A6', u'\uFFE4', "\xFA\x55"},  // broken bar
};

// Called by the converter for each character it cannot map: a JIS form is written as code page
// 932 writes its counterpart, anything else becomes the substitute "?".
void WriteJisFormOrSubstitute(const void* context, UConverterFromUnicodeArgs* args,
                              const UChar* codeUnits, int32_t length, UChar32 codePoint,
                              UConverterCallbackReason reason, UErrorCode* err) {
    if (reason == UCNV_UNASSIGNED)
        for (const JisForm& f : kJisForms)
            if (static_cast<UChar32>(f.jis) == codePoint) {
                *err = U_ZERO_ERROR;
                ucnv_cbFromUWriteBytes(args, f.bytes, 2, 0, err);
                return;
            }
    UCNV_FROM_U_CALLBACK_SUBSTITUTE(context, args, codeUnits, length, codePoint, reason, err);
}

// The two kinds of converter: the program's (unmappable characters become "?", a JIS form
// becomes its code page 932 counterpart), and a strict decoder that stops at the first byte
// sequence that is no code page 932 text.
enum Kind { kPlain, kStrict, kKinds };

UConverter* OpenConverter(Kind kind) {
    UErrorCode err = U_ZERO_ERROR;
    UConverter* c = ucnv_open("windows-932", &err);
    if (U_FAILURE(err)) throw std::runtime_error("code page 932 converter unavailable");
    if (kind == kPlain) {
        ucnv_setSubstChars(c, "?", 1, &err);
        ucnv_setFallback(c, false);
        ucnv_setFromUCallBack(c, WriteJisFormOrSubstitute, nullptr, nullptr, nullptr, &err);
    } else {
        ucnv_setToUCallBack(c, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
    }
    if (U_FAILURE(err)) {
        ucnv_close(c);
        throw std::runtime_error("code page 932 converter unavailable");
    }
    return c;
}

// Converters lent to one conversion at a time, so that threads share them safely. (Not kept
// per thread: MinGW runs the destructors of thread-local objects on storage it has already
// freed, so a thread-local converter could not be closed when a second thread ends.)
class ConverterPool {
public:
    ~ConverterPool() {
        for (auto& kind : free_)
            for (UConverter* c : kind) ucnv_close(c);
    }
    UConverter* Take(Kind kind) {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            if (!free_[kind].empty()) {
                UConverter* c = free_[kind].back();
                free_[kind].pop_back();
                return c;
            }
        }
        return OpenConverter(kind);
    }
    void Give(Kind kind, UConverter* c) {
        std::lock_guard<std::mutex> hold(mutex_);
        free_[kind].push_back(c);
    }

private:
    std::mutex mutex_;
    std::vector<UConverter*> free_[kKinds];
};

ConverterPool& Pool() {
    static ConverterPool pool;
    return pool;
}

// The converters a Cp932Batch holds for its thread (plain pointers: nothing to destroy).
thread_local UConverter* held[kKinds] = {};
thread_local bool batch = false;

// A converter of one kind for as long as the object lives: the batch's, or one from the pool.
class Converter {
public:
    explicit Converter(Kind kind)
        : kind_(kind), lent_(!batch), c_(batch ? Held(kind) : Pool().Take(kind)) {}
    ~Converter() {
        if (lent_) Pool().Give(kind_, c_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    operator UConverter*() const { return c_; }

private:
    static UConverter* Held(Kind kind) {
        if (!held[kind]) held[kind] = Pool().Take(kind);
        return held[kind];
    }
    Kind kind_;
    bool lent_;
    UConverter* c_;
};

}  // namespace

Cp932Batch::Cp932Batch() : outermost_(!batch) { batch = true; }

Cp932Batch::~Cp932Batch() {
    if (!outermost_) return;
    for (int kind = 0; kind < kKinds; ++kind)
        if (held[kind]) Pool().Give(static_cast<Kind>(kind), std::exchange(held[kind], nullptr));
    batch = false;
}

std::string ToCp932(std::u16string_view text) {
    std::string out;
    AppendToCp932(text, out);
    return out;
}

void AppendToCp932(std::u16string_view text, std::string& out) {
    if (text.empty()) return;
    const Converter conv(kPlain);
    ucnv_resetFromUnicode(conv);
    // At most two bytes per UTF-16 unit ("?" for a pair).
    const std::size_t old = out.size();
    out.resize(old + text.size() * 2);
    char* target = out.data() + old;
    const UChar* source = reinterpret_cast<const UChar*>(text.data());
    UErrorCode err = U_ZERO_ERROR;
    ucnv_fromUnicode(conv, &target, out.data() + out.size(), &source, source + text.size(), nullptr,
                     true, &err);
    if (U_FAILURE(err)) {
        out.resize(old);
        out.append(text.size(), '?');
        return;
    }
    out.resize(static_cast<std::size_t>(target - out.data()));
}

std::u16string FromCp932(std::string_view bytes) {
    if (bytes.empty()) return {};
    const Converter conv(kPlain);
    ucnv_resetToUnicode(conv);
    std::u16string out(bytes.size() + 8, u'\0');
    UErrorCode err = U_ZERO_ERROR;
    int32_t n =
        ucnv_toUChars(conv, reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                      bytes.data(), static_cast<int32_t>(bytes.size()), &err);
    if (err == U_BUFFER_OVERFLOW_ERROR) {
        out.resize(n + 1);
        err = U_ZERO_ERROR;
        ucnv_resetToUnicode(conv);
        n = ucnv_toUChars(conv, reinterpret_cast<UChar*>(out.data()),
                          static_cast<int32_t>(out.size()), bytes.data(),
                          static_cast<int32_t>(bytes.size()), &err);
    }
    if (U_FAILURE(err)) return std::u16string(bytes.size(), u'?');
    out.resize(n);
    return out;
}

bool AppendFromCp932Strict(std::string_view bytes, std::u16string& out) {
    if (bytes.empty()) return true;
    const Converter conv(kStrict);
    ucnv_resetToUnicode(conv);
    // Every character takes at least one byte and gives one UTF-16 unit.
    const std::size_t old = out.size();
    out.resize(old + bytes.size());
    UChar* target = reinterpret_cast<UChar*>(out.data() + old);
    const char* source = bytes.data();
    UErrorCode err = U_ZERO_ERROR;
    ucnv_toUnicode(conv, &target, target + bytes.size(), &source, source + bytes.size(), nullptr,
                   true, &err);
    if (U_FAILURE(err)) {
        out.resize(old);
        return false;
    }
    out.resize(static_cast<std::size_t>(reinterpret_cast<char16_t*>(target) - out.data()));
    return true;
}

char16_t Cp932Form(char16_t c) {
    for (const JisForm& f : kJisForms)
        if (f.jis == c) return f.cp932;
    return c;
}

std::u16string WithCp932Forms(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) c = Cp932Form(c);
    return out;
}

std::u16string CharsCp932Lacks(std::u16string_view text) {
    std::u16string lacking;
    if (FromCp932(ToCp932(text)) == text) return lacking;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = 1;
        if (i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF &&
            text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            len = 2;
        const std::u16string_view c = text.substr(i, len);
        if (c != u"?" && ToCp932(c) == "?" && lacking.find(c) == lacking.npos) lacking += c;
        i += len;
    }
    return lacking;
}

std::size_t Cp932Length(std::u16string_view text) { return ToCp932(text).size(); }

std::size_t Cp932CharLength(std::u16string_view text, std::size_t pos) {
    std::size_t len = 1;
    if (pos + 1 < text.size() && text[pos] >= 0xD800 && text[pos] <= 0xDBFF &&
        text[pos + 1] >= 0xDC00 && text[pos + 1] <= 0xDFFF)
        len = 2;
    return ToCp932(text.substr(pos, len)).size();
}

}  // namespace zl
