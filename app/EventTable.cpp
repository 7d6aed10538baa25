/*
 * Maps each control notification to its handler. Every subsystem keeps its own rows, and
 * FindEventHandler merges them into one map keyed by event and control id on its first call.
 * Handlers are plain function pointers taking the window and the id, which is why the rows'
 * lambdas capture nothing.
 */
#include "app/EventTable.h"

#include <map>
#include <utility>

#include "app/ControlTable.h"
#include "app/CzorvelDlg.h"

namespace zl {

const EventBindings& WindowEventBindings() {
    static const EventBindings rows = {
        {UiEvent::Clicked, {id::kManual}, [](CzorvelDlg& d, int) { d.OnManual(); }},
        {UiEvent::Clicked, {id::kSearchClear}, [](CzorvelDlg& d, int) { d.OnSearchClear(); }},
        {UiEvent::Clicked,
         {id::kNameClearBox},
         [](CzorvelDlg& d, int) { d.OnNameClearBoxClicked(); }},
        {UiEvent::Clicked,
         {id::kTranscriptionBox},
         [](CzorvelDlg& d, int) { d.OnTranscriptionBoxClicked(); }},
        {UiEvent::Clicked, {id::kSponsor}, [](CzorvelDlg& d, int) { d.OnSponsorLink(); }},
        // The Enter key's targets follow the focus.
        {UiEvent::FocusIn, {id::kAdd}, [](CzorvelDlg& d, int) { d.addButtonFocused = true; }},
        {UiEvent::FocusOut, {id::kAdd}, [](CzorvelDlg& d, int) { d.addButtonFocused = false; }},
        {UiEvent::FocusIn,
         {id::kSearchText},
         [](CzorvelDlg& d, int cid) {
             d.searchBoxFocused = true;
             // The map holds one handler per event and id, so this row also runs the shared field
             // enter handler that the search box needs on FocusIn.
             d.OnFieldFocusIn(cid);
         }},
        {UiEvent::FocusOut,
         {id::kSearchText},
         [](CzorvelDlg& d, int) { d.searchBoxFocused = false; }},
    };
    return rows;
}

EventHandler FindEventHandler(UiEvent event, int cid) {
    static const std::map<std::pair<UiEvent, int>, EventHandler> index = [] {
        std::map<std::pair<UiEvent, int>, EventHandler> m;
        // The window's rows come first. Emplace keeps an existing key, so where two rows bind the
        // same event and id, the earlier subsystem's handler wins and the later one is dropped
        // without notice.
        for (const EventBindings* rows :
             {&WindowEventBindings(), &EditingEventBindings(), &ToolsEventBindings(),
              &ExportEventBindings(), &LinkEventBindings(), &ImportEventBindings()})
            for (const EventBinding& row : *rows)
                for (int i : row.ids) m.emplace(std::pair{row.event, i}, row.handler);
        return m;
    }();
    auto it = index.find({event, cid});
    // An unbound pair gives nullptr, and OnEvent then runs nothing.
    return it == index.end() ? nullptr : it->second;
}

}  // namespace zl
