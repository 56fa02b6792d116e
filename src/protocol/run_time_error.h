#pragma once

#include <stdexcept>

// A value from the server or a file that a table procedure cannot use (an
// index out of range, a count that does not fit). It travels up to the
// handler of the procedure that was called from outside, which restores the
// lobby window and ends the program, as every fatal path of the client does.
class RunTimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
