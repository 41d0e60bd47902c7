#pragma once
// The item-change command: replaces, creates or removes the item of one item
// type in one element, or exchanges the element's label.

#include "editor/Command.h"
#include "model/ProfileModel.h"

#include <QString>
#include <QStringList>

#include <memory>

class IEditorFrame;
class CMSF_Profile_ElemInfo;
class CMSF_Profile_ItemInfo;

class CChgItemCommand : public BaseCommand
{
public:
    CChgItemCommand() = default;
    ~CChgItemCommand() override;

    bool Execute() override;
    bool Undo() override;

    // Configures a fresh command from one typed cell text, read by the
    // rules of its cell (CCellColumn); an empty text removes the item. For
    // LABEL only the new label is stored.
    void SetData(IEditorFrame* pFrame, quint32 itemType, CMSF_Profile_ElemInfo* pElem, const QString& text);
    // The same from the text the user typed over what the cell showed:
    // each value whose text the typing left as it was keeps what it is, its
    // kind included (CCellColumn::EditedValues); a label takes the text as
    // the commit reads a typed one.
    void SetTypedData(IEditorFrame* pFrame, quint32 itemType, CMSF_Profile_ElemInfo* pElem, const QString& typed);
    // The same from the values themselves (an empty list removes the item).
    void SetDataValues(IEditorFrame* pFrame, quint32 itemType, CMSF_Profile_ElemInfo* pElem,
                       const QList<_ST_MSF_PROFILE_DATAINFO>& values);
    // Whether the command as configured would leave the element as it is:
    // the same label, no item before and none after, or an item whose
    // values read as the new text's (a keyword typed in another case).
    bool ChangesNothing() const;
    // 1 when the command changes what the profile's caption may show: the
    // DATA of the DEVICE_INFO elements "DeviceModel", "DisplayVersionValue"
    // and "Version", or of the FILE_INFO element "Language", in any letter
    // case, or the label of an element that has or gets one of those labels.
    quint32 IsKeyMember() const;

    CMSF_Profile_ElemInfo* m_pElemInfo = nullptr;
    // The column's item before the change (the element's first of the
    // type when the command was configured). Execute and Undo work on this
    // object and on the new one, never on whatever item of the type the
    // element holds then: a second item of the column stays as it is.
    CMSF_Profile_ItemInfo* m_pOldItem = nullptr;
    // The item holding the new value (null: the change removes the item).
    CMSF_Profile_ItemInfo* m_pNewItem = nullptr;
    // The one of the two that is outside the element; the command owns it.
    std::unique_ptr<CMSF_Profile_ItemInfo> m_pDetachedItem;
    IEditorFrame* m_pMainFrame = nullptr;
    quint32 m_nItemType = 0;
    // LABEL only: the label that is currently not the element's.
    QString m_strLabel;
    quint32 m_bRefillView = 0;
    quint32 m_bRefreshRoot = 0;
    qint32 m_nOldItemIndex = 0;

private:
    // The element's items as Execute found them, which Undo gives back.
    CMSF_Profile_ItemArray m_arrItemsBefore;

    // What both setters store before they build the new item.
    void SetCommon(IEditorFrame* pFrame, quint32 itemType, CMSF_Profile_ElemInfo* pElem, quint32 bRefill);
    // Remembers the element's current item of the type and its position.
    void StoreOldItem();
    // Makes the new item of the values (none: the change removes the item).
    void StoreNewItem(const QList<_ST_MSF_PROFILE_DATAINFO>& values);
    // The command now owns pItem; the item it owned before is in the element.
    void Detach(CMSF_Profile_ItemInfo* pItem);
    // Shows the element's part and, for a key member, has the profile's
    // caption rebuilt; false when there is no frame.
    bool RefreshViews();
};
