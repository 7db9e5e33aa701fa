#pragma once

#include <QString>
#include <QStringList>

namespace kvora {

// The file named on the command line and what the program does with it when the splash ends.
struct CommandLineFile
{
    enum class Kind
    {
        None,      // no argument names a file: the open/create screen as without a command line
        PlainData, // a plain data file: opened at once, as the open flow opens it
        OtherFile, // any other file, such as a protected data file, or a FIFO or a device that
                   // is never read: offered, waiting for its password
        Missing    // a path where no file is: the open flow reports it
    };
    Kind kind = Kind::None;
    QString path; // absolute; empty with None
};

// The first argument that is a path to a file (arguments without the program's own name). Options
// ("-x", "--x"), empty texts, web addresses and folders are no paths and are passed over; a
// "file:" address counts as its path. A name without ".kv6" whose file is missing is completed
// with it when that file exists, as the open flow completes names. A file is a plain data file
// when its first line begins with "type=" (as the loader compares keys, without regard to
// letter case); a protected one begins with base-2 digits.
CommandLineFile ReadCommandLineFile(const QStringList& arguments);

} // namespace kvora
