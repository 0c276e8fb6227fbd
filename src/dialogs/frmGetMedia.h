#pragma once

#include <QDialog>

class QComboBox;
class QTreeView;
class QFileSystemModel;

// The media folder dialog "Укажите папку с данными": a folder tree `Dir1`,
// a list of the mounted volumes `Drive1`, OK (`cmdOK`) and Cancel
// (`cmdCancel`). folder() is the chosen folder as the folder list gives it.
class frmGetMedia : public QDialog {
    Q_OBJECT
public:
    explicit frmGetMedia(QWidget* parent = nullptr);
    QString folder() const;
    // Changes the drive; false (and the message "Устройство не готово")
    // when the volume cannot be read.
    bool setDrive(const QString& root);
    void setFolder(const QString& path);

private:
    QTreeView* m_dir = nullptr;
    QComboBox* m_drive = nullptr;
    QFileSystemModel* m_model = nullptr;
    QString m_driveRoot;
};
