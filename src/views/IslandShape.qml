import QtQuick
import QtQuick.Shapes

// The island's black outline over its item's rectangle: rounded bottom corners and, at the top, either ears
// that flare outward past the rectangle to blend into a notch or, without ears, ordinary rounded corners.
Shape {
    id: shape

    property real ear: 0
    property real radius: 0
    property real topRadius: 0
    property color color: "black"

    readonly property real bottomRadius: Math.min(radius, height / 2)
    readonly property real topCurve: ear > 0 ? ear : topRadius

    ShapePath {
        fillColor: shape.color
        strokeWidth: -1
        startX: shape.ear > 0 ? -shape.ear : shape.topRadius
        startY: 0

        PathQuad {
            x: 0
            y: shape.topCurve
            controlX: 0
            controlY: 0
        }
        PathLine {
            x: 0
            y: shape.height - shape.bottomRadius
        }
        PathQuad {
            x: shape.bottomRadius
            y: shape.height
            controlX: 0
            controlY: shape.height
        }
        PathLine {
            x: shape.width - shape.bottomRadius
            y: shape.height
        }
        PathQuad {
            x: shape.width
            y: shape.height - shape.bottomRadius
            controlX: shape.width
            controlY: shape.height
        }
        PathLine {
            x: shape.width
            y: shape.topCurve
        }
        PathQuad {
            x: shape.ear > 0 ? shape.width + shape.ear : shape.width - shape.topRadius
            y: 0
            controlX: shape.width
            controlY: 0
        }
        PathLine {
            x: shape.ear > 0 ? -shape.ear : shape.topRadius
            y: 0
        }
    }
}
