#pragma once

#include <QDialog>
#include <QPersistentModelIndex>

class QComboBox;
class QTreeView;
class QFileSystemModel;
class QTimer;

// The media folder dialog "Укажите папку с данными": a folder tree `Dir1`,
// a list of the mounted volumes `Drive1`, OK (`cmdOK`) and Cancel
// (`cmdCancel`). folder() is the chosen folder as the folder list gives it.
// OK refuses, with a message, a folder that the configuration file cannot
// name so that the next start finds it; the dialog then stays open on it.
class frmGetMedia : public QDialog {
    Q_OBJECT
public:
    explicit frmGetMedia(QWidget* parent = nullptr);
    QString folder() const;
    // Changes the drive; false (and the message "Устройство не готово")
    // when the volume cannot be read.
    bool setDrive(const QString& root);
    void setFolder(const QString& path);
    QString driveRoot() const { return m_driveRoot; }
    // Back where an earlier opening left the lists; no message when the
    // drive has gone (the lists then stay at the root).
    void restorePlace(const QString& drive, const QString& folder);

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QTreeView* m_dir = nullptr;
    QComboBox* m_drive = nullptr;
    QFileSystemModel* m_model = nullptr;
    QString m_driveRoot;
    QPersistentModelIndex m_reveal; // the folder set by setFolder, kept in sight while listing
    QTimer* m_revealTimer = nullptr;
};
