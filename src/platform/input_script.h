// Scripted and recorded input: one span a line, "FROM[-TO] KEY[+KEY...]",
// the keys held down on passes FROM..TO of the frame loop (counted from 1).
// Key names: up down left right z x c a q, and pad1..pad4, padup, paddown,
// padleft, padright for the first pad. Blank lines and lines starting with
// '#' are ignored.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using InputMask = uint32_t;  // one bit per key name, in the order above

struct InputSpan {
  int64_t from = 0;
  int64_t to = 0;
  InputMask keys = 0;
};

// Parses a script; on a malformed line returns false with error naming the
// line number.
bool ParseInputScript(const std::string& text, std::vector<InputSpan>* spans, std::string* error);
// The keys a script holds down on a pass.
InputMask ScriptKeysOn(const std::vector<InputSpan>& spans, int64_t pass);
// Writes passes with their keys as spans, joining equal neighbours.
std::string FormatInputScript(const std::vector<InputMask>& perPass);

// Adds the key codes and pad bits of a mask to a keyboard state and pad bits.
void ApplyInputMask(InputMask mask, uint8_t keys[256], int* padBits);
// The mask of the named keys found down in a keyboard state and pad bits.
InputMask MaskOf(const uint8_t keys[256], int padBits);

// Hooks the probe sets: a script whose keys add to the back end's, and a
// recorder of every pass's input.
void SetInputScript(std::vector<InputSpan> spans);
void SetInputRecording(bool on);
// A live source of keys (a player program), asked once per pass for the keys
// it holds down and consulted exactly where the script is: its keys add to
// the script's and the back end's, and are recorded like them. An empty
// function removes it.
using LiveInputSource = std::function<InputMask(int64_t pass)>;
void SetLiveInput(LiveInputSource source);
// Every recorded pass's keys, from pass 1 on.
std::vector<InputMask> RecordedInput();
int64_t RecordedPasses();
// Drops the record (a new session in the same process).
void ForgetRecordedInput();
// Writes the record as FormatInputScript would, straight to a file
// descriptor, without allocating or using stdio: safe in a signal handler.
// False when a write fails.
bool WriteRecordedInput(int fd);

// For the platform's input operations.
InputMask ScriptedKeysForPass(int64_t pass);
void RecordPassInput(int64_t pass, InputMask mask, bool fromPad);
