// The import's row of the window's event table.
#include "app/ControlTable.h"
#include "app/CzorvelDlg.h"
#include "app/EventTable.h"

namespace zl {

const EventBindings& ImportEventBindings() {
    static const EventBindings rows = {
        {UiEvent::Clicked, {id::kImport}, [](CzorvelDlg& d, int) { d.OnBnClickedButtonImport(); }},
    };
    return rows;
}

}  // namespace zl
