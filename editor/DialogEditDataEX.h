#pragma once
// The list-value editor: the values of one item of one element as a
// numbered list. Entries live in the list box only; OK hands the whole list
// to one item-change command, Cancel changes nothing.

#include "model/ProfileModel.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class CMSF_Profile_ElemInfo;
class IEditorFrame;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class CDialogEditDataEX : public QDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 325,
        IDC_LIST = 1044,
        IDC_ENTRY = 1045,
        IDC_POSITION = 1046,
        IDC_NEW = 1041,
        IDC_SET = 1042,
        IDC_DELETE = 1043,
        IDC_ENTRY_CAPTION = 1048,
        IDC_POSITION_CAPTION = 1047,
        IDC_LIST_BOX = 1049,
        IDC_OK = 9001,
        IDC_CANCEL = 9002,
    };

    explicit CDialogEditDataEX(QWidget* pParent = nullptr);
    ~CDialogEditDataEX() override;

    // Called before the modal run: the element, the item type of the cell's
    // column and the frame the command reports to. The entries are the
    // item's own values, not the cell's text, which joins them all.
    void SetData(quint32 itemType, CMSF_Profile_ElemInfo* pElem, IEditorFrame* pFrame);
    // Fills the controls from SetData's values; DoModal calls it.
    int OnInitDialog();
    int DoModal();

    void OnNewEntry();
    void OnSetEntry();
    void OnDeleteEntry();
    void OnEntrySelChange();
    void OnPositionSelChange();
    void OnEntryTextChange();
    void OnOK();
    // Lays the list, its box and the two buttons out for a client area.
    void OnSize(int w, int h);

    // Everything after the entry's first "]".
    static QString StripEntryNumber(const QString& entry);
    // The values the entries stand for, in list order: an entry whose text
    // is still that of the value it opened with is that value, kind and
    // all; any other entry is read as the cell reads it
    // (CCellColumn::EntryValue).
    QList<_ST_MSF_PROFILE_DATAINFO> GetListValues() const;

    CMSF_Profile_ElemInfo* m_pElemInfo = nullptr;
    quint32 m_nItemType = 0;
    // The item's values when the dialog opened.
    QList<_ST_MSF_PROFILE_DATAINFO> m_arrOrgValues;
    QLineEdit* m_editValue = nullptr;
    IEditorFrame* m_pFrame = nullptr;

    QListWidget* m_pList = nullptr;
    QComboBox* m_pPosition = nullptr;
    QPushButton* m_pNew = nullptr;
    QPushButton* m_pSet = nullptr;
    QPushButton* m_pDelete = nullptr;
    QLabel* m_pEntryCaption = nullptr;
    QLabel* m_pPositionCaption = nullptr;
    QGroupBox* m_pListBox = nullptr;
    QPushButton* m_pOK = nullptr;
    QPushButton* m_pCancel = nullptr;

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    // Return in the entry box: what Set does, while an entry is edited.
    void OnEntryReturn();
    // The entry box takes text only after an entry or a place was chosen.
    void SetEntryEditable(bool bEditable);
    void FillPositions(int nCount);
    void SelectEntry(int index);
    // Index of the selected entry, -1 for none.
    int SelectedEntry() const;
    static QString EntryText(int number, const QString& value);

    // The user has typed into the entry box since an entry was last
    // chosen, set or deleted: New keeps that text for Set.
    bool m_bEntryTyped = false;
};

// Has the work views open list-type cells in this editor.
void InstallListValueEditor();
