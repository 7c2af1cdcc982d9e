#pragma once

// The answers of the queries that the play scene puts to the input object.
enum class Query { Button1, Button2, Escape, F4, F9, Start, Back, WindowActive, Count };

// Sees every answer the input object gives while it is attached: a recording
// notes them, a replay gives its own instead.
class AnswerFeed {
 public:
  virtual ~AnswerFeed() = default;
  // `live` is what the keys and the joystick say; the result is the answer.
  virtual bool Answer(Query query, bool live) = 0;
};
