' Tablespace, Create Script: CREATE TABLESPACE with its first datafile, its
' logfile group, extent size and engine; each further datafile is added by
' an ALTER TABLESPACE of its own.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Name, Engine, Group, File, Text, First
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Name = MyIdent(Obj.Name, Options, Context)
    Engine = GlobalNamespacePropText(Obj, "Engine")
    Text = MyHeader("---", "CREATE TABLESPACE", Obj.Name, Options) & "CREATE TABLESPACE " & Name
    First = True
    For Each File In Obj.Children("Datafile")
        If First Then
            Text = Text & vbCrLf & vbTab & "ADD DATAFILE " & File.CreateStatement
            Set Group = MyRef(Obj, "LOGFILE GROUP")
            If Not Group Is Nothing Then Text = Text & vbCrLf & vbTab & "USE LOGFILE GROUP " & MyIdent(Group.Name, Options, Context)
            If GlobalNamespacePropText(Obj, "EXTENT_SIZE") <> "" Then Text = Text & vbCrLf & vbTab & "EXTENT_SIZE = " & Obj.Property("EXTENT_SIZE").AsString
            If Engine <> "" Then Text = Text & vbCrLf & vbTab & "ENGINE = " & Engine
            Text = Text & Delim(Options)
            First = False
        Else
            Text = Text & vbCrLf & "ALTER TABLESPACE " & Name & vbCrLf & vbTab & "ADD DATAFILE " & File.CreateStatement
            If Engine <> "" Then Text = Text & vbCrLf & vbTab & "ENGINE = " & Engine
            Text = Text & Delim(Options)
        End If
    Next
    ' A tablespace is made with its first datafile: without one there is no
    ' statement to write.
    If First Then Exit Sub
    Document.Write Text
End Sub

' The name as an identifier: in backquotes, a backquote inside doubled, when
' the options ask for quoted names or the name needs them.
Function MyIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, "`") > 0 Or IsReservedWord(Name) Then
        MyIdent = "`" & Replace(Name, "`", "``") & "`"
    Else
        MyIdent = Name
    End If
End Function

' The object a reference property names; Nothing when it names none.
Function MyRef(Obj, PropName)
    Set MyRef = Nothing
    If Obj.HasProperty(PropName) Then Set MyRef = Obj.Property(PropName).AsObject
End Function

' Three header lines when headers are generated.
Function MyHeader(Dashes, Label, Name, Options)
    MyHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        MyHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function
