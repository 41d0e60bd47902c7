// Reference navigation of the main frame: from a check message or a
// reference item to its place in the tree pane and in the part's work view.
#include "shell/ReferenceNavigation.h"

#include "editor/ProfileView.h"
#include "editor/WorkDocManager.h"
#include "editor/WorkView.h"
#include "model/KeptContent.h"
#include "model/MemberColumns.h"
#include "model/NodeParents.h"
#include "model/ProfileModel.h"
#include "model/RangeValue.h"
#include "platform/Message.h"
#include "shell/MainFrame.h"

#include <QStringList>

#include <memory>

namespace {

enum : unsigned {
    IDS_NOT_A_REFERENCE = 10013,
    IDS_REFERENCE_LEADS_NOWHERE = 10014,
};

// Null at any step comes back as null, so SectionOf and ProfileOf can chain on this without checks
// of their own: an item without an element or an element without a part has no section and no
// profile either.
CMSF_Profile_PartInfo* PartOf(CMSF_Profile_ItemInfo* pItem)
{
    return pItem && pItem->m_pParentElem ? pItem->m_pParentElem->m_pParentPart : nullptr;
}

CMSF_Profile_SectionInfo* SectionOf(CMSF_Profile_ItemInfo* pItem)
{
    CMSF_Profile_PartInfo* pPart = PartOf(pItem);
    return pPart ? pPart->m_pParentSection : nullptr;
}

CMSF_Profile_ProfileData* ProfileOf(CMSF_Profile_ItemInfo* pItem)
{
    CMSF_Profile_SectionInfo* pSection = SectionOf(pItem);
    return pSection ? pSection->m_pParentProfile : nullptr;
}

// Temporary items that go whatever way the resolution ends.
struct CTempItems {
    CMSF_Profile_ItemArray items;
    // Runs on return, on break out of a case and on an exception, so only items the resolution
    // owns may be put in the array, never one that belongs to the profile.
    ~CTempItems() { DeleteItemInfoArray(items); }
};

// An element path of one to three components, from the item's own part
// outwards. A value reference ("$(Speed1.VALUE)", a range's bound) ends in
// VALUE, the element's value rather than an element: the element is the one
// the labels before it name.
CMSF_Profile_ElemInfo* ResolveElementPath(CMSF_Profile_ItemInfo* pItem, const _ST_MSF_PROFILE_DATAINFO& value)
{
    QStringList path;
    ParseReferencePath(path, value);
    // The size test keeps a lone VALUE as an element label. The comparison is case-sensitive,
    // unlike the one for .RESULT in ResolveConditionPart.
    if (path.size() > 1 && path.last() == QLatin1String("VALUE"))
        path.removeLast();
    CMSF_Profile_PartInfo* pPart = nullptr;
    // The count is taken after VALUE is dropped: Speed1.VALUE has become one component and is
    // looked up in the item's own part, P.Speed1.VALUE two, in another part of the same section,
    // and S.P.Speed1.VALUE three, from the profile down. An empty path or a longer one names
    // nothing.
    switch (path.size()) {
    case 1:
        pPart = PartOf(pItem);
        break;
    case 2:
        pPart = FindProfileFilePart(SectionOf(pItem), path[0]);
        break;
    case 3:
        pPart = FindProfileFilePart(FindProfileFileSection(ProfileOf(pItem), path[0]), path[1]);
        break;
    default:
        return nullptr;
    }
    return FindProfileFileElem(pPart, path.last());
}

// "S.P.RESULTn" or "P.RESULTn": the part the condition reference names.
CMSF_Profile_PartInfo* ResolveConditionPart(CMSF_Profile_ItemInfo* pItem)
{
    const _ST_MSF_PROFILE_DATAINFO value = pItem->GetDataAt(0);
    const QString& text = value.strText;
    const qsizetype result = text.indexOf(QLatin1String(".RESULT"), 0, Qt::CaseInsensitive);
    if (result < 0)
        return nullptr;
    // The result number after ".RESULT" names a column; the jump shows the part.
    QStringList path;
    // Everything from the last dot on is cut off before parsing: S.P.RESULT2 becomes S.P, two
    // components, and P.RESULT2 becomes P, one. The data kind goes along unchanged, so the
    // shortened text is parsed under the same notation as the whole one.
    ParseReferencePath(path, _ST_MSF_PROFILE_DATAINFO{value.dwDataKind, text.left(text.lastIndexOf(QLatin1Char('.')))});
    if (path.size() == 1)
        return FindProfileFilePart(SectionOf(pItem), path[0]);
    if (path.size() == 2)
        return FindProfileFilePart(FindProfileFileSection(ProfileOf(pItem), path[0]), path[1]);
    return nullptr;
}

// The element the own element's TARGET names first.
CMSF_Profile_ElemInfo* FirstTargetElement(CMSF_Profile_ItemInfo* pItem)
{
    // The search is limited to the item's own element: the kinds that need a target depend on the
    // TARGET column of the same row.
    CMSF_Profile_ItemInfo* pTarget = FindColumnItem(pItem->m_pParentElem.Get(), ITEMTYPE_TARGET);
    if (!pTarget)
        return nullptr;
    const quint32 kind = pTarget->GetValueKind();
    if (kind == VALUEKIND_LIST) {
        CTempItems listed;
        pTarget->SplitListValue(listed.items);
        // The result is computed before the destructor of the temporary list runs, so the first
        // entry still exists while it is asked for its element. Later entries of the list have no
        // influence on the jump.
        return listed.items.isEmpty() ? nullptr : listed.items.first()->GetRefElem();
    }
    if (kind == VALUEKIND_ELEM_REF)
        return pTarget->GetRefElem();
    return nullptr;
}

// Works in two stages: the switch sets a part for the part kinds and an element for the others,
// then the shared tail climbs from there to the section. A failure can leave the target half
// filled; ResolveReferenceTarget clears it, so call this through that function. The item must not
// be null.
int Resolve(CMSF_Profile_ItemInfo* pItem, ST_REFERENCE_TARGET& target)
{
    const quint32 kind = pItem->GetValueKind();
    // Stored before anything can fail, because ResolveReferenceTarget keeps the kind even when the
    // reference leads nowhere.
    target.dwValueKind = kind;
    switch (kind) {
    case VALUEKIND_ENUM_REF: target.pPart = pItem->GetNamedPart(); break;
    case VALUEKIND_STRUCT_REF: target.pPart = pItem->GetStructRefPart(); break;
    case VALUEKIND_PART_REF: target.pPart = pItem->GetRefPart(); break;
    case VALUEKIND_CONDITION_REF: target.pPart = ResolveConditionPart(pItem); break;
    case VALUEKIND_ELEM_REF: target.pElem = pItem->GetRefElem(); break;
    case VALUEKIND_ITEM_REF:
        target.pItem = pItem->GetRefItem();
        target.pElem = target.pItem ? target.pItem->m_pParentElem : nullptr;
        break;
    case VALUEKIND_VALUE_ELEM:
    case VALUEKIND_ITEM_BY_KEYWORD: {
        CMSF_Profile_ElemInfo* pTargetElem = FirstTargetElement(pItem);
        if (!pTargetElem)
            return REFERENCE_NOT_FOUND;
        // Both kinds start from the element TARGET names. The keyword kind looks for an item
        // within it and takes that item's parent as the element; the other kind lets the item
        // derive the element itself.
        if (kind == VALUEKIND_ITEM_BY_KEYWORD) {
            target.pItem = GetItemByItemRef(pTargetElem, pItem);
            target.pElem = target.pItem ? target.pItem->m_pParentElem : nullptr;
        } else {
            target.pElem = pItem->GetValueElement(pTargetElem);
        }
        break;
    }
    case VALUEKIND_SEQUENCE: {
        CTempItems step;
        CMSF_Profile_ItemInfo* pStep = pItem->GetSequenceTarget().second;
        // The step is handed to the temporary list before its kind is tested, so the early return
        // below releases it as well. It has to outlive the GetRefElem call, which it does until
        // the case's block ends.
        if (pStep)
            step.items.append(pStep);
        if (!pStep || pStep->GetValueKind() != VALUEKIND_ELEM_REF)
            return REFERENCE_NOT_FOUND;
        target.pElem = pStep->GetRefElem();
        break;
    }
    case VALUEKIND_REF_ELEM_VALUE:
        target.pElem = ResolveElementPath(pItem, pItem->GetDataAt(0));
        break;
    case VALUEKIND_RANGE: {
        _ST_RANGE_INFO range;
        CTempItems bounds;
        GetRangeBounds(pItem, range);
        if (range.pLowerItem)
            bounds.items.append(range.pLowerItem);
        // Both bounds may be the same item; adding it twice would delete it twice when the list
        // goes.
        if (range.pUpperItem && range.pUpperItem != range.pLowerItem)
            bounds.items.append(range.pUpperItem);
        // One place has to be chosen for the jump: the upper bound wins, and the lower one counts
        // only where there is no upper.
        CMSF_Profile_ItemInfo* pBound = range.pUpperItem ? range.pUpperItem : range.pLowerItem;
        if (!pBound)
            return REFERENCE_NOT_FOUND;
        pBound->GetValueKind();
        // The path is resolved from the bound item, not from the range item, so a one-component
        // path is looked up in the part the bound's own parent element belongs to.
        target.pElem = ResolveElementPath(pBound, pBound->GetDataAt(0));
        break;
    }
    default:
        return REFERENCE_NOT_NAVIGABLE;
    }

    // Element kinds get their part from the element found, so the two always agree. Once
    // REFERENCE_FOUND is returned, section and part are set, the element too for these kinds, and
    // the item for the item kinds; the jumps and GetReferenceText dereference them on that
    // promise.
    if (!IsPartReferenceKind(kind)) {
        if (!target.pElem || !target.pElem->m_pParentPart)
            return REFERENCE_NOT_FOUND;
        target.pPart = target.pElem->m_pParentPart;
    }
    if (!target.pPart || !target.pPart->m_pParentSection)
        return REFERENCE_NOT_FOUND;
    target.pSection = target.pPart->m_pParentSection;
    return REFERENCE_FOUND;
}

// The part a check message names: the one a reader of the profile file
// finds under the label, where the file holds one; else the first the tree
// shows, such as a device-information replacement part, which the check
// judges in a file of its own.
CMSF_Profile_PartInfo* FindMessagePart(CMSF_Profile_SectionInfo* pSection, const QString& label)
{
    if (CMSF_Profile_PartInfo* pPart = FindProfileFilePart(pSection, label))
        return pPart;
    // Reached only when the profile file holds no part of this label.
    const QList<CMSF_Profile_PartInfo*> parts = FindProjectFilePartsOfLabel(pSection, label);
    return parts.isEmpty() ? nullptr : parts.first();
}

}  // namespace

bool IsPartReferenceKind(quint32 kind)
{
    return kind == VALUEKIND_ENUM_REF || kind == VALUEKIND_STRUCT_REF || kind == VALUEKIND_PART_REF
        || kind == VALUEKIND_CONDITION_REF;
}

// Has to match the cases of Resolve that set pItem, since JumpToReferencedElement reads the item's
// type without a null test for these kinds.
bool IsItemReferenceKind(quint32 kind)
{
    return kind == VALUEKIND_ITEM_BY_KEYWORD || kind == VALUEKIND_ITEM_REF;
}

QString GetItemValueText(const CMSF_Profile_ItemInfo* pItem)
{
    return pItem && !pItem->m_arrData.isEmpty() ? pItem->m_arrData.first().strText : QString();
}

int ResolveReferenceTarget(CMSF_Profile_ItemInfo* pItem, ST_REFERENCE_TARGET& target)
{
    // Cleared first so that nothing from an earlier call survives in a reused target, not even
    // when the item is null.
    target = ST_REFERENCE_TARGET();
    if (!pItem)
        return REFERENCE_NOT_FOUND;
    try {
        const int status = Resolve(pItem, target);
        if (status != REFERENCE_FOUND) {
            // A failed resolution passes on the value kind alone, without pointers. After an
            // exception even the kind is 0.
            const quint32 kind = target.dwValueKind;
            target = ST_REFERENCE_TARGET();
            target.dwValueKind = kind;
        }
        return status;
    } catch (...) {
        target = ST_REFERENCE_TARGET();
        return REFERENCE_NOT_FOUND;
    }
}

// ---- the main frame's jumps ------------------------------------------------------

void CMainFrame::JumpToMessageLocation(CMainFrame* pFrame, const QString& sectionName, const QString& partName,
                                       int row, int itemType)
{
    if (!pFrame || sectionName.isEmpty())
        return;
    CMSF_Profile_ProfileData* pProfile = pFrame->GetCurrentProfile();
    // The tree shows only what a save keeps.
    CMSF_Profile_SectionInfo* pSection = FindProfileFileSection(pProfile, sectionName);
    if (!pSection)
        return;
    CMSF_Profile_PartInfo* pPart = nullptr;
    if (!partName.isEmpty()) {
        pPart = FindMessagePart(pSection, partName);
        // A part name that cannot be found ends the jump before the tree is touched, so the
        // selection stays where it was; only an empty part name means the section itself.
        if (!pPart)
            return;
    }
    CProfileView* pTree = pFrame->GetProfileView();
    if (pTree)
        pTree->SelectPartNode(pSection, pPart);
    if (!pPart) {
        if (pTree)
            pTree->GetTree().setFocus(Qt::OtherFocusReason);
        return;
    }
    pFrame->ActivateDocumentView(pPart, 0);
    // Asked after the activation, so that a view the activation has just opened can be found.
    CWorkView* pView =
        pFrame->m_pWorkDocManager ? pFrame->m_pWorkDocManager->FindDocumentView(sectionName, partName) : nullptr;
    if (!pView)
        return;
    // Must come before the scrolling below, which reads the grid's current column to decide what
    // stands at the left edge.
    pView->SelectElementRow(row, static_cast<quint32>(itemType));
    pView->setFocus(Qt::OtherFocusReason);
    pView->m_grid.setFocus(Qt::OtherFocusReason);
    pView->m_grid.setTopRow(row);
    pView->m_grid.setLeftCol(pView->m_grid.Col());
}

int CMainFrame::JumpToReferencedElement(CMainFrame* pFrame, CMSF_Profile_ItemInfo* pItem)
{
    ST_REFERENCE_TARGET target;
    const int status = ResolveReferenceTarget(pItem, target);
    if (status == REFERENCE_NOT_NAVIGABLE) {
        ShowMessage({}, IDS_NOT_A_REFERENCE, MB_ICONERROR);
        return 0;
    }
    if (status != REFERENCE_FOUND) {
        // A null item also ends here, with an empty text in the message.
        ShowMessage({GetItemValueText(pItem)}, IDS_REFERENCE_LEADS_NOWHERE, MB_ICONERROR);
        return 0;
    }
    // The return value tells whether the reference resolved, not whether a window moved: without a
    // frame, or with no work view found, it is still 1.
    if (!pFrame)
        return 1;

    CProfileView* pTree = pFrame->GetProfileView();
    if (pTree)
        pTree->SelectPartNode(target.pSection, target.pPart);
    pFrame->ActivateDocumentView(target.pPart, 0);
    // Focus goes to the tree first and stays there for a part reference; for an element or item
    // the grid takes it over further down.
    if (pTree)
        pTree->GetTree().setFocus(Qt::OtherFocusReason);
    CWorkView* pView = pFrame->m_pWorkDocManager ? pFrame->m_pWorkDocManager->FindDocumentView(
                                                       target.pSection->m_strLabel, target.pPart->m_strLabel)
                                                 : nullptr;
    if (!pView || IsPartReferenceKind(target.dwValueKind))
        return 1;

    // The element the reference found, which of two whose labels differ
    // only in case is the one the exported file finds.
    int row = 0;
    const qsizetype found = target.pPart->m_arrElems.indexOf(target.pElem);
    // Grid rows are one higher than element indexes: the first element, index 0, is row 1. The
    // search compares pointers, not labels, and row 0 remains when the element is not in the
    // part's list.
    if (found >= 0)
        row = static_cast<int>(found) + 1;
    CGrid& grid = pView->m_grid;
    if (IsItemReferenceKind(target.dwValueKind)) {
        const int col = pView->GetItemColumn(target.pItem->m_dwItemType);
        grid.Select(row, col, row, col);
        grid.setFocus(Qt::OtherFocusReason);
        grid.setTopRow(row);
        grid.setLeftCol(col);
    } else {
        // An element is shown as its whole row, from column 0 to the last one, scrolled to the
        // left edge; an item reference above selects its single cell and scrolls to that column.
        grid.Select(row, 0, row, grid.Cols() - 1);
        grid.setFocus(Qt::OtherFocusReason);
        grid.setTopRow(row);
        grid.setLeftCol(0);
    }
    return 1;
}

// Shows no message on failure: a reference that does not resolve is returned as its own text. A
// resolved one is spelled out in full, so an element E given without its part reads S.P.E, and an
// item reference has the found item's value added as a fourth component.
QString CMainFrame::GetReferenceText(CMSF_Profile_ItemInfo* pItem)
{
    const QString valueText = GetItemValueText(pItem);
    ST_REFERENCE_TARGET target;
    if (ResolveReferenceTarget(pItem, target) != REFERENCE_FOUND)
        return valueText;
    const quint32 kind = target.dwValueKind;
    const QString dot = QStringLiteral(".");
    switch (kind) {
    case VALUEKIND_ENUM_REF:
    case VALUEKIND_STRUCT_REF:
    case VALUEKIND_PART_REF:
        return target.pSection->m_strLabel + dot + target.pPart->m_strLabel;
    case VALUEKIND_ELEM_REF:
    case VALUEKIND_VALUE_ELEM:
        return target.pSection->m_strLabel + dot + target.pPart->m_strLabel + dot + target.pElem->m_strLabel;
    case VALUEKIND_ITEM_REF:
    case VALUEKIND_ITEM_BY_KEYWORD:
        return target.pSection->m_strLabel + dot + target.pPart->m_strLabel + dot + target.pElem->m_strLabel + dot
            + GetItemValueText(target.pItem);
    // Condition, sequence, range and value references can resolve and be jumped to, yet they keep
    // the text as entered.
    default:
        return valueText;
    }
}
