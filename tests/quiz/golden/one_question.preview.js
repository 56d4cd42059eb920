function showExercise() {
var q;q=new lumo.mcq.Question("Welche Stadt ist die Hauptstadt von Österreich?",4);q.addResponse("Wien");q.addResponse("Graz");q.addResponse("Linz");lumo.mcq.addPage(q);lumo.mcq.setTrial("4");lumo.mcq.moveFirst();}function showSolution() {var res=lumo.mcq.checkResult();lumo.setResult(res);}
