' Type, Create Script (9.5 and later): CREATE TYPE for a structured type
' with its attributes, an array type, or a distinct type over its source
' datatype (WITH COMPARISONS unless the source is a large object); then its
' comment.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Source, Attrs, Attr, Big, Super
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Text = ObjectHeader(Obj, Options)
    Select Case GlobalNamespacePropText(Obj, "Type")
        Case "Object"
            Text = Text & "CREATE TYPE " & Db2Name(Obj, Options, Context)
            Set Super = Db2Ref(Obj, "Extends Type")
            If Not Super Is Nothing Then Text = Text & " UNDER " & Db2Name(Super, Options, Context)
            Attrs = ""
            For Each Attr In Obj.Children("Type Attribute")
                If Attrs <> "" Then Attrs = Attrs & "," & vbCrLf
                Attrs = Attrs & vbTab & Attr.Evaluate("Details Script")
            Next
            If Attrs <> "" Then Text = Text & " AS" & vbCrLf & "(" & vbCrLf & Attrs & vbCrLf & ")"
            If GlobalNamespaceStateWord(Obj, "Instantiable", "INSTANTIABLE", "NOT INSTANTIABLE") <> "" Then Text = Text & vbCrLf & GlobalNamespaceStateWord(Obj, "Instantiable", "INSTANTIABLE", "NOT INSTANTIABLE")
            If GlobalNamespacePropText(Obj, "Inline Length") <> "" Then Text = Text & vbCrLf & "INLINE LENGTH " & Obj.Property("Inline Length").AsString
            If GlobalNamespacePropBool(Obj, "Without Comparisons", True) Then Text = Text & vbCrLf & "WITHOUT COMPARISONS"
            Text = Text & vbCrLf & "NOT FINAL" & vbCrLf & "MODE DB2SQL"
            If GlobalNamespacePropBool(Obj, "With Function Access", False) Then Text = Text & vbCrLf & "WITH FUNCTION ACCESS"
            If GlobalNamespacePropText(Obj, "Ref Using") <> "" Then Text = Text & vbCrLf & "REF USING " & Obj.Property("Ref Using").AsString
        Case "Varray", "Array"
            If Not Db2Arrays Then Exit Sub
            Text = Text & "CREATE TYPE " & Db2Name(Obj, Options, Context) & " AS " & GlobalNamespacePropText(Obj, "Datatype") & " ARRAY [" & GlobalNamespacePropText(Obj, "Varray Length") & "]"
        Case Else
            Source = GlobalNamespacePropText(Obj, "Datatype")
            If Source = "" Then Exit Sub
            Text = Text & Db2DistinctWords & Db2Name(Obj, Options, Context) & " AS " & Source
            Big = UCase(DatatypeName(Source))
            If Big <> "BLOB" And Big <> "CLOB" And Big <> "DBCLOB" And Big <> "LONG VARCHAR" And Big <> "LONG VARGRAPHIC" Then Text = Text & vbCrLf & "WITH COMPARISONS"
    End Select
    Document.Write Text & Delim(Options)
    Document.Write Db2Comment("ON TYPE", Db2Name(Obj, Options, Context), Obj, Options)
End Sub

' From 9.5 a distinct type is made with CREATE TYPE.
Function Db2DistinctWords()
    Db2DistinctWords = "CREATE TYPE "
End Function

' Array types exist from 9.5.
Function Db2Arrays()
    Db2Arrays = True
End Function

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function Db2Ident(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        Db2Ident = """" & Replace(Name, """", """""") & """"
    Else
        Db2Ident = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function Db2Name(Obj, Options, Context)
    Dim Schema
    Db2Name = Db2Ident(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then Db2Name = Db2Ident(Schema, Options, Context) & "." & Db2Name
End Function

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function Db2Literal(Text)
    Db2Literal = SqlLiteral(Text)
End Function

' COMMENT ON <kind> <Target> IS '<comment>' and the terminator (Kind is "ON"
' and the kind), when the object has a comment.
Function Db2Comment(Kind, Target, Obj, Options)
    Dim Comment
    Db2Comment = ""
    Comment = GlobalNamespacePropText(Obj, "Comment")
    If Comment = "" Then Exit Function
    Db2Comment = "COMMENT " & Kind & " " & Target & " IS " & Db2Literal(Comment) & Delim(Options)
End Function

' The object a reference property names; Nothing when it names none.
Function Db2Ref(Obj, PropName)
    Set Db2Ref = Nothing
    If Obj.HasProperty(PropName) Then Set Db2Ref = Obj.Property(PropName).AsObject
End Function
