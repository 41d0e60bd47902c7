#include "plugins/device_model/Vortan/ExpressionEvaluator.h"

#include "plugins/device_model/Vortan/PluginStringTable.h"
#include "plugins/device_model/common/RuleToolkit.h"

namespace VortanRules {

void EvaluateExpression(CMSF_Profile_ElemInfo* pBase, CMSF_Profile_ItemInfo* pItem, QStringList& out)
{
    // The shared evaluator, with this library's text for an unsupported operator.
    ::EvaluateExpression(pBase, pItem, out, IDS_UNSUPPORTED_OPERATOR);
}

}  // namespace VortanRules
