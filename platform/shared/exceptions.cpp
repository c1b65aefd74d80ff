/*
 * Makes the message from the error number: 3 reads "I/O error 3".
 */
#include "exceptions.h"

EInOutError::EInOutError(int errorCode)
    : Exception("I/O error " + std::to_string(errorCode)), errorCode_(errorCode)
{
}
