function showExercise() {
var q;lumo.mcq.moveFirst();}function showSolution() {var res=lumo.mcq.checkResult();lumo.setResult(res);}
