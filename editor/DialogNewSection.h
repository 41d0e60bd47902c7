#pragma once
// The new-section dialog: type, name and comment of a new COMM_IF or BLOCK
// section and of its information part, checked and added through one
// add-section command.

#include <QDialog>
#include <QString>

class IEditorFrame;
class MyCEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class CDialogNewSection : public QDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 2501,
        IDC_SECTION_TYPE = 900,
        IDC_SECTION_NAME = 918,
        IDC_SECTION_COMMENT = 916,
        IDC_INFO_NAME = 913,
        IDC_INFO_COMMENT = 910,
        IDC_CREATE = 901,
    };

    // The tree pane's selected node: a section or part of the profile (or
    // null), and the text of the selected tree item, which names a group.
    CDialogNewSection(IEditorFrame* pFrame, const void* pSelectedNode, const QString& selectedText,
                      QWidget* pParent = nullptr);
    ~CDialogNewSection() override;

    int OnInitDialog();
    int DoModal();
    void OnSelchangeSectionType();
    void OnChangeName();
    void OnCreate();

    QListWidget* m_pSectionType = nullptr;
    QLineEdit* m_pSectionName = nullptr;
    MyCEdit* m_pSectionComment = nullptr;
    QLineEdit* m_pInfoName = nullptr;
    MyCEdit* m_pInfoComment = nullptr;
    QPushButton* m_pCreate = nullptr;
    QPushButton* m_pCancel = nullptr;
    QLabel* m_pTypeCaption = nullptr;
    QLabel* m_pSectionNameCaption = nullptr;
    QLabel* m_pSectionCommentCaption = nullptr;
    QLabel* m_pInfoNameCaption = nullptr;
    QLabel* m_pInfoCommentCaption = nullptr;

private:
    IEditorFrame* m_pFrame = nullptr;
    const void* m_pSelectedNode = nullptr;
    QString m_strSelectedText;
};

int RunNewSectionDialog(QWidget* pParent, IEditorFrame* pFrame, const void* pSelectedNode,
                        const QString& selectedText);
