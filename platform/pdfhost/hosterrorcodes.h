#pragma once

// Codes of the errors the host raises (HostError::Code).
enum HostErrorCode : int {
    kHostErrorBadHandle = 1,   // a handle the host does not know
    kHostErrorBadArgument = 2, // an argument the operation cannot take
    kHostErrorFile = 3,        // a file that cannot be opened or read
    kHostErrorState = 4,       // an operation that does not fit the current state
    kHostErrorPdf = 5,         // a PDF that the host cannot read or write as asked
    kHostErrorStopped = 6,     // work that the plug-in stopped while the host did it
};
