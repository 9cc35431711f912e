pragma ComponentBehavior: Bound

import QtQuick

// A line whose digits each take the width of the widest digit, so that a running time or count keeps its
// place as it changes: the fonts at hand draw proportional digits, and Qt offers no switch to their tabular
// forms. Every digit sits centred in a cell of its own; the other characters run between the cells as
// words. Given a width, it wraps between words like a wrapping Text.
Flow {
    id: cells

    property string text
    property font font
    property color color
    readonly property real digitWidth: Math.max(...[..."0123456789"].map(digit => metrics.advanceWidth(digit)))
    // The pieces stand on one baseline: a piece with Hangul takes the taller lines of its fallback font,
    // and a piece of digits alone would otherwise sit higher.
    readonly property real sharedBaseline: {
        let deepest = 0;
        for (let i = 0; i < children.length; ++i)
            deepest = Math.max(deepest, children[i].baselineOffset);
        return deepest;
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    FontMetrics {
        id: metrics

        font: cells.font
    }

    Repeater {
        // Each digit alone, and the rest in words with the spaces after them.
        model: cells.text.match(/[0-9]|[^0-9\s]+\s*|\s+/g) ?? []

        Text {
            id: piece

            required property string modelData
            readonly property bool digit: /[0-9]/.test(modelData)

            width: digit ? cells.digitWidth : metrics.advanceWidth(modelData)
            text: modelData
            textFormat: Text.PlainText
            horizontalAlignment: digit ? Text.AlignHCenter : Text.AlignLeft
            font: cells.font
            color: cells.color
            transform: Translate {
                y: cells.sharedBaseline - piece.baselineOffset
            }
            Accessible.ignored: true
        }
    }
}
