//Maya ASCII 2020 scene
//Name: child.ma
file -rdi 1 -ns "inner" -rfn "innerRN" "grandchild.ma";
file -r -ns "inner" -dr 1 -rfn "innerRN" -typ "mayaAscii" "grandchild.ma";
requires maya "2020";
fileInfo "license" "student";
createNode transform -s -n "persp";
	setAttr ".t" -type "double3" 100 100 100 ;
createNode transform -n "box";
	setAttr ".t" -type "double3" 0 3 0 ;
createNode mesh -n "boxShape" -p "box";
createNode polyCube -n "polyCube1";
createNode lightLinker -s -n "lightLinker1";
connectAttr "polyCube1.out" "boxShape.i";
connectAttr "inner:ball.ty" "|box.tz";
createNode joint -n "hipJoint";
createNode transform -n "thigh" -p "hipJoint";
