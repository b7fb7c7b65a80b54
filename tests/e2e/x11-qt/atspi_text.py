"""Asks the text of every entry box of one process, over AT-SPI, what a screen reader asks:
   atspi_text.py PID TEXT...
puts each TEXT into each box through its editable text, then asks for the character, the word,
the sentence and the line at, before and after every offset from 0 to the text's length and for
the text attributes' run there. Every question must be answered within a second, the answers must
be pieces of the text that hold the offset, and the attributes' run must cover the whole text.
Prints one line for each fault and exits with 1 when there was one; a question left unanswered
ends the process at its deadline with exit code 1. Exits with 2 while the process has no boxes on
the accessibility bus yet."""
import os
import sys
import threading
import time

import pyatspi

from atspi_app import application, walk

DEADLINE = 1.0
BOUNDARIES = {
    "char": pyatspi.TEXT_BOUNDARY_CHAR,
    "word start": pyatspi.TEXT_BOUNDARY_WORD_START,
    "word end": pyatspi.TEXT_BOUNDARY_WORD_END,
    "sentence start": pyatspi.TEXT_BOUNDARY_SENTENCE_START,
    "sentence end": pyatspi.TEXT_BOUNDARY_SENTENCE_END,
    "line start": pyatspi.TEXT_BOUNDARY_LINE_START,
    "line end": pyatspi.TEXT_BOUNDARY_LINE_END,
}


class Watchdog:
    """Ends the process when a question runs past its deadline: the program then hangs, and the
    call into it would never come back."""

    def __init__(self):
        self.lock = threading.Lock()
        self.question = None
        self.since = 0.0
        self.deadline = DEADLINE
        threading.Thread(target=self.watch, daemon=True).start()

    def ask(self, question, call, *args, deadline=DEADLINE):
        with self.lock:
            self.question, self.since, self.deadline = question, time.monotonic(), deadline
        try:
            return call(*args)
        finally:
            with self.lock:
                self.question = None

    def watch(self):
        while True:
            time.sleep(0.05)
            with self.lock:
                late = self.question is not None and time.monotonic() - self.since > self.deadline
                question, deadline = self.question, self.deadline
            if late:
                print("no answer within %.0f s to %s: the program hangs" % (deadline, question),
                      flush=True)
                os._exit(1)


def boxes_of(pid):
    app = application(pid)
    if app is None:
        return []
    return [node for _, node in walk(app) if node.getRoleName() == "text"]


def check_box(watch, box, text, faults):
    where = "box '%s' holding %r" % (box.name, text)
    editable = box.queryEditableText()
    reader = box.queryText()
    watch.ask("setting the text of " + where, editable.setTextContents, text)
    held = watch.ask("the text of " + where, reader.getText, 0, -1)
    if held != text:
        faults.append("%s: the box holds %r" % (where, held))
        return
    length = len(text)

    def piece_fault(question, answer, offset, side):
        piece, start, end = answer
        if not (0 <= start <= end <= length) or text[start:end] != piece:
            return "%s: %r at %d-%d is no piece of the text" % (question, piece, start, end)
        if side == "at" and not (start <= offset <= end):
            return "%s: %r at %d-%d does not hold the offset" % (question, piece, start, end)
        if side == "before" and end > offset:
            return "%s: %r at %d-%d is not before the offset" % (question, piece, start, end)
        if side == "after" and start < offset:
            return "%s: %r at %d-%d is not after the offset" % (question, piece, start, end)
        return None

    for offset in range(length + 1):
        for name, boundary in BOUNDARIES.items():
            for side, call in (("at", reader.getTextAtOffset),
                               ("before", reader.getTextBeforeOffset),
                               ("after", reader.getTextAfterOffset)):
                question = "the %s %s offset %d of %s" % (name, side, offset, where)
                fault = piece_fault(question, watch.ask(question, call, offset, boundary),
                                    offset, side)
                if fault:
                    faults.append(fault)
        line = watch.ask("the line at %d of %s" % (offset, where), reader.getTextAtOffset,
                         offset, pyatspi.TEXT_BOUNDARY_LINE_START)
        if line[0] != text:
            faults.append("%s: the line at %d is %r, not the box's text" % (where, offset, line[0]))
        for question, call, args in (
                ("the attributes at %d" % offset, reader.getAttributes, (offset,)),
                ("the attribute run at %d" % offset, reader.getAttributeRun, (offset, False))):
            _, start, end = watch.ask(question + " of " + where, call, *args)
            if (start, end) != (0, length):
                faults.append("%s: %s cover %d-%d, not the whole text 0-%d"
                              % (where, question, start, end, length))


def main():
    pid = int(sys.argv[1])
    texts = sys.argv[2:]
    watch = Watchdog()
    # The whole tree, read once, may take longer than one question.
    boxes = watch.ask("the program's entry boxes", boxes_of, pid, deadline=10.0)
    if not boxes:
        return 2
    faults = []
    for box in boxes:
        for text in texts:
            check_box(watch, box, text, faults)
    for fault in faults:
        print(fault)
    print("%d boxes, texts %s: %d faults" % (len(boxes), texts, len(faults)))
    return 1 if faults else 0


sys.exit(main())
