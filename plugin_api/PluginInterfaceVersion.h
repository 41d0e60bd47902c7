#pragma once
// The version of the service interfaces (plugin_api/ProfilePlugin.h,
// DeviceModelPlugin.h) and of the records and content they pass. The
// program calls a plug-in through the entries of its own declaration, so
// one built from another declaration would be called through the wrong
// ones: the loader refuses a library that gives another version or none
// (ordinal 4, PluginExports.h). Raised with every change of an entry, its
// place, its parameters or what it is handed. No Qt here: a library states
// its version from a source that needs nothing else.
//
// 2: the content entries take the content read-only.
// 3: an item kept the element its reference named during a check.
// 4: no item keeps anything of a check (the check keeps it, in its lookup
//    scope): the item is as under 2 again. Not 2 itself, as the content's
//    layout changed under 2 unraised (what the file leaves out told in
//    words, the content holding what it was made from).
// 5: the item keeps no working value (the value methods work on their own
//    copies), so the item is smaller; a const item tells its value kind.
//    Still 5 after the nodes' lists of children became their own type
//    (model/NodeList.h) and a const node's fillers, REF target and parents
//    came const: the list holds the QList alone, so every node keeps its
//    layout, no entry changed, and the changed methods are each library's
//    own copy, never called across; a plug-in built before reads the same
//    bytes, only without the const view. Still 5 after the parent pointers
//    became links that keep a const node's parent const and the free
//    lookups answered a const node with a const one: a link holds the
//    pointer alone, so the layout is as before, and no entry changed.
//    Still 5 after the lookups of a member's items and of a section's kept
//    parts answered a const node const, a run's kept answers were kept
//    const, a const part built its members and the device models' adders
//    took const nodes: no field, layout or entry changed; the changed
//    functions are each library's own copy.
inline constexpr int PLUGIN_INTERFACE_VERSION = 5;
