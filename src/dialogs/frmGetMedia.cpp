/*
 * Builds the media folder dialog: a folder-only tree over a QFileSystemModel rooted at "/", a
 * combo box of mounted volume roots, and OK and Cancel. Choosing a volume goes through setDrive,
 * which checks that the volume can be read and selects its root in the tree; restorePlace does the
 * same quietly for a remembered place. folder() reads the tree's current row, and accept() checks
 * that folder with ConfigFile before closing. A persistent index with a zero-delay timer keeps the
 * last folder set scrolled into view while the model loads, until the user clicks, scrolls or
 * types in the tree.
 */
#include "dialogs/frmGetMedia.h"

#include "dialogs/Dialogs.h"
#include "formats/ConfigFile.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

frmGetMedia::frmGetMedia(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmGetMedia");
    setWindowTitle(QStringLiteral("Укажите папку с данными"));
    // The title bar is customised to show the title alone, without the usual window buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    m_model = new QFileSystemModel(this);
    // Only folders are listed, without "." and "..".
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setRootPath("/");

    m_dir = new QTreeView(this);
    m_dir->setObjectName("Dir1");
    m_dir->setModel(m_model);
    // Only the name column stays visible.
    for (int c = 1; c < m_model->columnCount(); ++c)
        m_dir->hideColumn(c);
    m_dir->header()->hide();
    m_dir->setMinimumSize(260, 240);

    m_drive = new QComboBox(this);
    m_drive->setObjectName("Drive1");
    // Invalid volumes are left out, and "/" is put first when no volume reports it.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (v.isValid())
            m_drive->addItem(v.rootPath());
    }
    if (m_drive->findText("/") < 0)
        m_drive->insertItem(0, "/");

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName("cmdCancel");

    auto* left = new QVBoxLayout;
    left->addWidget(m_dir);
    left->addWidget(m_drive);
    auto* right = new QVBoxLayout;
    right->addWidget(ok);
    right->addWidget(cancel);
    right->addStretch();
    auto* main = new QHBoxLayout(this);
    main->addLayout(left);
    main->addLayout(right);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_drive, &QComboBox::textActivated, this, [this](const QString& root) {
        // A drive that cannot be read puts the combo box back on the drive in use.
        if (!setDrive(root))
            m_drive->setCurrentText(m_driveRoot);
    });

    // The folder model lists and sorts each folder in the background: rows
    // that arrive above the folder set by setFolder push it out of sight, so
    // it is scrolled back into sight after each change until the user acts
    // in the list.
    m_revealTimer = new QTimer(this);
    m_revealTimer->setSingleShot(true);
    connect(m_revealTimer, &QTimer::timeout, this, [this] {
        // Scrolls only while the tree's current row is still the revealed folder.
        if (m_reveal.isValid() && m_dir->currentIndex() == m_reveal)
            m_dir->scrollTo(m_reveal);
    });
    auto reveal = [this] {
        if (m_reveal.isValid())
            m_revealTimer->start(0);
    };
    connect(m_model, &QFileSystemModel::directoryLoaded, this, reveal);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, reveal);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, reveal);
    // Both the viewport and the view are watched, since mouse and wheel events reach the viewport
    // while key events reach the view.
    m_dir->viewport()->installEventFilter(this);
    m_dir->installEventFilter(this);

    // On this system there is no drive "C:"; the lists start at the root.
    m_drive->setCurrentText("/");
    // The result is ignored; an unreadable root only shows its message while the dialog is built.
    setDrive("/");
}

bool frmGetMedia::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        // Any mouse press, wheel or key in the tree ends the scrolling back; the event itself
        // still goes on as usual.
        m_reveal = QPersistentModelIndex();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, e);
}

void frmGetMedia::restorePlace(const QString& drive, const QString& folder)
{
    // A drive that is gone is ignored without a message, leaving the lists at "/".
    if (!QDir(drive).exists())
        return;
    m_driveRoot = drive;
    m_drive->setCurrentText(drive);
    // A folder no longer on the drive falls back to the drive's root.
    setFolder(QDir(folder).exists() ? folder : drive);
}

void frmGetMedia::accept()
{
    const QString refusal = ConfigFile::mediaDirRefusal(folder());
    // A non-empty refusal means the folder cannot be named in the configuration; the dialog stays
    // open on it.
    if (!refusal.isEmpty()) {
        Dialogs::current().message(this, QMessageBox::Critical, QStringLiteral("Ошибка"), refusal);
        return;
    }
    QDialog::accept();
}

bool frmGetMedia::setDrive(const QString& root)
{
    QDir d(root);
    if (!d.exists() || !d.isReadable()) {
        Dialogs::current().message(this, QMessageBox::Critical, QStringLiteral("Orvanta"),
                                   QStringLiteral("Устройство не готово"));
        return false;
    }
    m_driveRoot = root;
    setFolder(root);
    return true;
}

void frmGetMedia::setFolder(const QString& path)
{
    // A path the model does not know gives an invalid index, which clears the current row, so
    // folder() then returns the drive root.
    const QModelIndex i = m_model->index(path);
    m_dir->setCurrentIndex(i);
    m_dir->scrollTo(i);
    m_reveal = i;
}

QString frmGetMedia::folder() const
{
    const QModelIndex i = m_dir->currentIndex();
    // With no row selected, the drive's root stands for the choice.
    return i.isValid() ? m_model->filePath(i) : m_driveRoot;
}
