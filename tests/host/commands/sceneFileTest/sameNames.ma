//Maya ASCII 2020 scene
requires maya "2020";
createNode transform -n "left";
createNode mesh -n "shape" -p "left";
createNode transform -n "right";
createNode mesh -n "shape" -p "right";
createNode polyCube -n "cube";
connectAttr "cube.out" "|left|shape.i";
connectAttr "cube.out" "right|shape.i";
