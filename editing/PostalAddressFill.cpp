// The address filled in from the postal code on entering the empty address field.
#include "app/ControlTable.h"
#include "app/CzorvelDlg.h"
#include "editing/PostalDictionary.h"

namespace zl {

bool CzorvelDlg::FillAddressFromPostalCode(std::u16string_view postalCode) {
    if (!settings.postalCodeDictionary) return false;
    if (!postalDictionaryRead) {
        // Read once, on first use; a missing or damaged file leaves the input method's way.
        postalDictionaryRead = true;
        if (std::optional<PostalDictionary> d =
                ReadPostalDictionary(paths.base / kPostalDictionaryFile))
            postalDictionary = std::make_shared<const PostalDictionary>(std::move(*d));
    }
    if (!postalDictionary) return false;
    std::optional<PostalAddress> found = AddressFromPostalCode(*postalDictionary, postalCode);
    if (!found) return false;
    // The caret at the end, nothing selected: the user goes on with the house number.
    ui.SetText(id::kAddress, found->address);
    ui.SetTextSelection(id::kAddress, -1, -1);
    if (!found->choices.empty()) ui.OfferCompletions(id::kAddress, found->choices);
    return true;
}

}  // namespace zl
