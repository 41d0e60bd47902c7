#pragma once
// The two message adders of the extension-module plug-in. They write the
// program's check-message rows directly; every message is an error at a
// member (its row and an item type) or at a label of a part.

#include <QString>
#include <QVariantList>

class CDeviceModelPlugin;
class CMSF_Profile_ElemInfo;
class CMSF_Profile_PartInfo;

// A message at a member: section, part, the member's row from 1 and the
// item-type name, and for ids below 20029 the member's label. Nothing when
// the member is not placed in a part of a section.
void AddElemMessageEx(int itemType, CDeviceModelPlugin& plugin, unsigned id, const CMSF_Profile_ElemInfo* pElem);

// As AddElemMessageEx with the inserts after the item-type name given.
void AddElemMessageWith(int itemType, CDeviceModelPlugin& plugin, unsigned id, const CMSF_Profile_ElemInfo* pElem,
                        const QVariantList& moreInserts);

// A message about a label of a part. Which inserts, row and item type it
// gets depends on the id; some ids need the part to hold that label, others
// point at it when it is there. A member of the project that the checked
// part lacks for its empty DATA counts as held, at its project row.
void AddLabelMessageEx(unsigned id, CDeviceModelPlugin& plugin, const CMSF_Profile_PartInfo* pPart,
                       const QString& label, int severity);

// The message a label that a rule requires with DATA calls for: 0 when the
// part's member has DATA text; noDataId when a member of the label stands
// without it, in the part or in the project (which the checked part then
// lacks); missingId when there is no member of the label.
unsigned RequiredLabelMessage(const CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart, const QString& label,
                              unsigned missingId, unsigned noDataId);
