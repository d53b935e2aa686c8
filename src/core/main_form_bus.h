#pragma once
// The carriers through which the rest of the program reaches the main window
// with the numbered messages of core/messages.h. Every carrier is safe to call
// before the main window exists and after it has gone.
//
// Parameters and results are pointer-sized: an object reference travels whole.
// A single travels as its 32-bit pattern (platform::SingleToParam); a text
// travels through MainFormStrBuffer, one program-wide slot.

#include <cstdint>
#include <string>

#include "platform/message_carrier.h"

// The window that answers the messages; nullptr while there is none. The main
// window registers itself once it can answer and must pass nullptr before it
// is destroyed.
void SetMainForm(platform::MessageTarget* form);
platform::MessageTarget* MainForm();

// Runs the handler now and returns its result; 0 without a main form or when
// the number is not answered.
platform::LRESULT SendToMainForm(unsigned Msg, platform::WPARAM WParam = 0, platform::LPARAM LParam = 0);

// Queues the message; it is delivered later only if the main form still lives.
// Nothing happens without a main form.
void PostToMainForm(unsigned Msg, platform::WPARAM WParam = 0, platform::LPARAM LParam = 0);

// The low 32 bits of the result read as a single; 0.0 without a main form or
// when the number is not answered.
float SendToMainFormGetFloat(unsigned Msg, platform::WPARAM WParam = 0, platform::LPARAM LParam = 0);

// Puts Text into the buffer and sends (Msg, WParam, 0); the handler takes the
// text. Whatever the handler leaves untaken is discarded, so it cannot turn up
// as the answer of a later text query. -1 without a main form, and the buffer
// is then left as it was.
platform::LRESULT SendToMainFormWithStr(unsigned Msg, platform::WPARAM WParam, const std::string& Text);

// Sends (Msg, WParam, LParam), then S := the text the handler put, and the
// buffer is emptied. A leftover text is dropped before the send, so a handler
// that puts nothing always gives an empty S. -1 without a main form, and S is
// then left as it was.
platform::LRESULT SendToMainFormGetStr(unsigned Msg, platform::WPARAM WParam, std::string& S,
                                       platform::LPARAM LParam = 0);

// The buffer: every put overwrites it, every take returns it and empties it.
void PutMainFormStr(const std::string& Text);
std::string TakeMainFormStr();
const std::string& MainFormStrBuffer();
// Empties the buffer (program end, tests).
void ClearMainFormStrBuffer();

// Screen x of the middle of the main window's work area; 0 without a main form.
int MainFormWorkCentreX();

// The answer of a reaction query for an item without that reaction: a quiet
// NaN's pattern, sign-extended as every single result is.
constexpr std::uint32_t NoValueBits = 0xFFC00000u;
constexpr platform::LRESULT NoValueResult = static_cast<std::int32_t>(NoValueBits);

// An object reference as a parameter or result, and back. Never narrow a
// reference through int: on a 64-bit build that loses the upper half.
template <class T>
platform::LPARAM RefToParam(T* ref) {
  return reinterpret_cast<platform::LPARAM>(ref);
}
template <class T>
T* ParamToRef(platform::LRESULT value) {
  return reinterpret_cast<T*>(value);
}
