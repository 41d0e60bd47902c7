#pragma once
// Flattens an item's value into plain texts before a rule tests device
// addresses or conditions: lists, macros, references, structure-member
// addresses, wait and bit conditions resolve recursively into one text per
// plain value, with "," between list entries and the condition operators
// as texts of their own. The shared rule toolkit's evaluator, with this
// library's own text for an operator it does not know.

#include <QStringList>

class CMSF_Profile_ElemInfo;
class CMSF_Profile_ItemInfo;

namespace VortanRules {

// Appends to `out` (never emptied here). Relative references resolve
// against pBase; a null base appends nothing, a null item "-". Values that
// cannot be resolved raise the profile library's exceptions.
void EvaluateExpression(CMSF_Profile_ElemInfo* pBase, CMSF_Profile_ItemInfo* pItem, QStringList& out);

}  // namespace VortanRules
