#pragma once
// The new-profile dialogs: names and comments of the sections and
// information parts a new profile starts with. The plain dialog makes the
// FILE and DEVICE sections; the TSN dialog adds a COMM_IF and a BLOCK
// section through two undoable add-section commands. The profile is made
// from a template file written below the program folder; the current
// profile is closed only once the new one has been read.

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class CCommonUtility;
class IEditorFrame;
class MyCEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// What the dialogs need of the program.
struct ST_NEW_PROFILE_HOST {
    IEditorFrame* pFrame = nullptr;  // checks the names, rebuilds the tree, runs the commands
    CCommonUtility* pUtility = nullptr;
    // Closes the current profile without asking: model, tree, work views,
    // output, history and modified flags.
    std::function<void()> fnCloseCurrentProfile;
};

class CDialogNewProfileBase : public QDialog
{
    Q_OBJECT

public:
    enum : int { IDC_CREATE = 9003 };

    // One node the dialog names: its section type or part type, field ids,
    // caption id in messages, initial name.
    struct ST_NODE_FIELD {
        int nNameId;
        int nCommentId;
        unsigned nCaptionId;
        const char* pszInitialName;
    };

    int OnInitDialog();
    int DoModal();
    void OnChangeName();
    void UpdateCreateButton();
    void OnCreate();

    // Name, comment, name, comment ... in field order.
    QStringList GetTexts() const;

    QList<QLineEdit*> m_arrNames;
    QList<MyCEdit*> m_arrComments;
    QPushButton* m_pCreate = nullptr;
    QPushButton* m_pCancel = nullptr;

protected:
    CDialogNewProfileBase(const ST_NEW_PROFILE_HOST& host, bool bTsn, QWidget* pParent);

    ST_NEW_PROFILE_HOST m_host;
    bool m_bTsn = false;

private:
    // 0 when the texts pass; else the message has been shown.
    int CheckTexts(const QStringList& texts);
    // Writes and reads the template; true when the new profile is installed.
    bool InstallNewProfile(const QStringList& texts);
    void RemoveTemplateFile() const;

    QList<QLabel*> m_arrCaptions;
};

class CDialogNewProfile : public CDialogNewProfileBase
{
    Q_OBJECT

public:
    enum : int { IDD = 2101 };
    explicit CDialogNewProfile(const ST_NEW_PROFILE_HOST& host, QWidget* pParent = nullptr);
};

class CDialogNewProfileVXNET : public CDialogNewProfileBase
{
    Q_OBJECT

public:
    enum : int { IDD = 2180 };
    explicit CDialogNewProfileVXNET(const ST_NEW_PROFILE_HOST& host, QWidget* pParent = nullptr);
};

// The New command's two dialogs; the result is the dialog's (1 created, 2 not).
int RunDialogNewProfile(QWidget* pParent, const ST_NEW_PROFILE_HOST& host);
int RunDialogNewProfileVXNET(QWidget* pParent, const ST_NEW_PROFILE_HOST& host);
